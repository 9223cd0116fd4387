/*
 * Draws into the shared VirtualScreen reached through MutableScreen: a frame of one byte per
 * pixel, each holding a colour code 0 to 15, plus the drawing state (colours, fill style, font)
 * that the public calls set and read. Each call that changes what is shown then calls
 * ScreenChanged, and mode switches call ModeChanged first. Drawing is clipped pixel by pixel
 * through Plot, while text, dot patterns and whole-frame fills write straight into the frame when
 * the shape lies wholly on the screen. Text written is also recorded in texts.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/fonts/fonts.h"
#include "platform/front_end.h"

namespace {

// Only the low four bits count, so 17 draws as 1 and -1 as 15.
uint8_t Code(int colour) { return static_cast<uint8_t>(colour & 0x0F); }

// Points off the screen are dropped, which lets lines and patterns run partly past the edges.
void Plot(VirtualScreen& s, int x, int y, uint8_t code) {
  if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
  s.frame[static_cast<size_t>(y * screenWidth + x)] = code;
}

// The precondition of the unclipped fast paths.
bool Inside(int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && x + width <= screenWidth && y + height <= screenHeight;
}

uint8_t* PixelAt(VirtualScreen& s, int x, int y) { return s.frame.data() + y * screenWidth + x; }

// The whole frame in one colour, many pixels per store. (memset does the
// same in the same time, but with a string instruction that callgrind,
// which measures the program, counts once per pixel.)
void FillFrame(VirtualScreen& s, uint8_t code) {
  uint8_t* pixels = s.frame.data();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i sixteen = _mm_set1_epi8(static_cast<char>(code));
  // Four 16-byte stores per step. The std::fill below does the last frame.size() mod 64 bytes, or
  // all of them without SSE2.
  for (; i + 64 <= s.frame.size(); i += 64) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), sixteen);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i + 16), sixteen);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i + 32), sixteen);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i + 48), sixteen);
  }
#endif
  std::fill(pixels + i, pixels + s.frame.size(), code);
}

// Every pixel of one colour becomes another.
void ReplaceColour(VirtualScreen& s, uint8_t old, uint8_t now) {
  uint8_t* pixels = s.frame.data();
  size_t i = 0;
#if defined(__SSE2__)
  // A pixel of the old colour turns into the new one by xor with their difference.
  const __m128i from = _mm_set1_epi8(static_cast<char>(old));
  const __m128i change = _mm_set1_epi8(static_cast<char>(old ^ now));
  for (; i + 64 <= s.frame.size(); i += 64)
    for (size_t j = i; j < i + 64; j += 16) {
      __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + j));
      // cmpeq gives 0xFF in each lane equal to old, so only those lanes are xored with old ^ now.
      // With old 0 and now 1, a 0 becomes 1 and a 5 stays 5.
      p = _mm_xor_si128(p, _mm_and_si128(_mm_cmpeq_epi8(p, from), change));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + j), p);
    }
#endif
  std::replace(pixels + i, pixels + s.frame.size(), old, now);
}

// The set dots of a dot pattern wholly on the screen, from the top-left pixel.
template <int Scale>
void DrawDotsInside(uint8_t* origin, const std::array<uint16_t, 16>& columns, uint8_t code) {
  // Nothing here clips: the caller checks with Inside that the whole 16*Scale square fits.
  for (int c = 0; c < 16; ++c) {
    uint8_t* column = origin + Scale * c;
    for (unsigned bits = columns[static_cast<size_t>(c)]; bits != 0;) {
      // Bit 15 of a column word is its top row. countl_zero finds the highest remaining dot and
      // the xor clears it, so only set dots cost time: 0x8001 gives rows 0 and 15.
      int r = std::countl_zero(static_cast<uint16_t>(bits));
      bits ^= 0x8000u >> r;
      uint8_t* dot = column + Scale * r * screenWidth;
      for (int dy = 0; dy < Scale; ++dy)
        for (int dx = 0; dx < Scale; ++dx) dot[dy * screenWidth + dx] = code;
    }
  }
}

// For each row byte of a bitmap character, the eight pixels that it sets:
// 0xFF in the place of every set dot, the leftmost dot at the lowest address.
constexpr std::array<uint64_t, 256> rowMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (unsigned c = 0; c < 8; ++c)
      if ((byte >> (7 - c)) & 1)
        masks[byte] |= 0xFFull << (8 * (std::endian::native == std::endian::little ? c : 7 - c));
  return masks;
}();

void Line(VirtualScreen& s, int x1, int y1, int x2, int y2, uint8_t code) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // Bresenham's error term, with dy kept negative. Both end points are plotted, and equal ends
  // plot one pixel.
  int err = dx + dy;
  for (;;) {
    Plot(s, x1, y1, code);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void DrawBitmapText(VirtualScreen& s, int x, int y, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto rows = Font8x8(static_cast<uint8_t>(text[i]));
    int left = x + 8 * static_cast<int>(i);
    if (Inside(left, y, 8, 8)) {
      // A whole row of the character in one store.
      const uint64_t colour = 0x0101010101010101ull * s.drawColour;
      for (int r = 0; r < 8; ++r) {
        uint64_t mask = rowMasks[rows[static_cast<size_t>(r)]];
        if (mask == 0) continue;
        uint8_t* row = PixelAt(s, left, y + r);
        uint64_t pixels = 0;
        std::memcpy(&pixels, row, 8);
        pixels = (pixels & ~mask) | (colour & mask);
        std::memcpy(row, &pixels, 8);
      }
      continue;
    }
    // Partly off the screen: only the set dots of each row are visited.
    for (int r = 0; r < 8; ++r)
      for (unsigned bits = rows[static_cast<size_t>(r)]; bits != 0;) {
        int c = std::countl_zero(static_cast<uint8_t>(bits));
        bits &= ~(0x80u >> c);
        Plot(s, left + c, y + r, s.drawColour);
      }
  }
}

void DrawStrokedText(VirtualScreen& s, int x, int y, std::string_view text) {
  int pen = x;
  for (char ch : text) {
    auto c = static_cast<uint8_t>(ch);
    for (const StrokeSegment& seg : StrokedCharacter(c))
      Line(s, pen + seg.x1, y + seg.y1, pen + seg.x2, y + seg.y2, s.drawColour);
    pen += StrokedAdvance(c);
  }
}

}  // namespace

void EnterGraphicsMode() {
  VirtualScreen& s = MutableScreen();
  s.graphicsMode = true;
  // Whatever an earlier graphics session set is discarded: the frame becomes code 0 and the
  // drawing state takes these fixed values.
  FillFrame(s, 0);
  s.drawColour = 15;
  s.backgroundColour = 0;
  s.fillStyle = FillStyle::Solid;
  s.fillColour = 15;
  s.font = GraphicsFont::Bitmap8;
  s.texts.clear();
  CurrentFrontEnd().ModeChanged(true);
  CurrentFrontEnd().ScreenChanged();
}

void EnterTextMode() {
  VirtualScreen& s = MutableScreen();
  s.graphicsMode = false;
  // The text window becomes the whole screen, every cell a blank in the current attribute, and the
  // cursor goes to the top-left. The graphics frame is left as it was.
  s.windowLeft = 1;
  s.windowTop = 1;
  s.windowRight = textColumns;
  s.windowBottom = textRows;
  for (auto& row : s.cells) row.fill(TextCell{' ', s.textAttribute});
  s.cursorColumn = 1;
  s.cursorRow = 1;
  CurrentFrontEnd().ModeChanged(false);
  CurrentFrontEnd().ScreenChanged();
}

bool InGraphicsMode() { return Screen().graphicsMode; }

void RestoreScreen(const VirtualScreen& kept) {
  VirtualScreen& s = MutableScreen();
  // Compared before the assignment, since afterwards the two modes are always equal.
  const bool modeChanges = s.graphicsMode != kept.graphicsMode;
  s = kept;
  if (modeChanges) CurrentFrontEnd().ModeChanged(s.graphicsMode);
  CurrentFrontEnd().ScreenChanged();
}

void ClearGraphicsScreen() {
  VirtualScreen& s = MutableScreen();
  FillFrame(s, s.backgroundColour);
  s.texts.clear();
  CurrentFrontEnd().ScreenChanged();
}

void SetBackgroundColour(int colour) {
  VirtualScreen& s = MutableScreen();
  uint8_t old = s.backgroundColour;
  uint8_t now = Code(colour);
  s.backgroundColour = now;
  // Every pixel in the old background colour takes the new one, including pixels drawn in that
  // colour by other calls: with old 0 and now 1, every 0 pixel becomes 1.
  if (old != now) ReplaceColour(s, old, now);
  CurrentFrontEnd().ScreenChanged();
}

// No pixel changes, so the front end is not told.
void SetDrawColour(int colour) { MutableScreen().drawColour = Code(colour); }
int DrawColour() { return Screen().drawColour; }
int BackgroundColour() { return Screen().backgroundColour; }

void PutPixel(int x, int y, int colour) {
  Plot(MutableScreen(), x, y, Code(colour));
  CurrentFrontEnd().ScreenChanged();
}

void DrawDotPattern(int x, int y, const std::array<uint16_t, 16>& columns, int scale, int colour) {
  VirtualScreen& s = MutableScreen();
  uint8_t code = Code(colour);
  if (scale == 1 && Inside(x, y, 16, 16)) {
    DrawDotsInside<1>(PixelAt(s, x, y), columns, code);
  } else if (scale == 2 && Inside(x, y, 32, 32)) {
    DrawDotsInside<2>(PixelAt(s, x, y), columns, code);
  } else {
    for (int c = 0; c < 16; ++c)
      for (unsigned bits = columns[static_cast<size_t>(c)]; bits != 0;) {
        int r = std::countl_zero(static_cast<uint16_t>(bits));
        bits ^= 0x8000u >> r;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) Plot(s, x + scale * c + dx, y + scale * r + dy, code);
      }
  }
  CurrentFrontEnd().ScreenChanged();
}

int GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return 0;
  return Screen().frame[static_cast<size_t>(y * screenWidth + x)];
}

void DrawLine(int x1, int y1, int x2, int y2) {
  VirtualScreen& s = MutableScreen();
  Line(s, x1, y1, x2, y2, s.drawColour);
  CurrentFrontEnd().ScreenChanged();
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
  VirtualScreen& s = MutableScreen();
  Line(s, x1, y1, x2, y1, s.drawColour);
  Line(s, x2, y1, x2, y2, s.drawColour);
  Line(s, x2, y2, x1, y2, s.drawColour);
  Line(s, x1, y2, x1, y1, s.drawColour);
  CurrentFrontEnd().ScreenChanged();
}

void SetFillStyle(FillStyle style, int colour) {
  VirtualScreen& s = MutableScreen();
  s.fillStyle = style;
  s.fillColour = Code(colour);
}

void FillBar(int x1, int y1, int x2, int y2) {
  VirtualScreen& s = MutableScreen();
  // Any style other than Solid fills with the background colour.
  uint8_t code = s.fillStyle == FillStyle::Solid ? s.fillColour : s.backgroundColour;
  // Corners may come in either order and are clamped to the screen. A bar wholly off it gives no
  // rows, or no pixels through max(0, ...): x1 = x2 = -5 gives left 0 and right -5.
  int left = std::max(0, std::min(x1, x2)), right = std::min(screenWidth - 1, std::max(x1, x2));
  int top = std::max(0, std::min(y1, y2)), bottom = std::min(screenHeight - 1, std::max(y1, y2));
  for (int y = top; y <= bottom; ++y)
    std::fill_n(s.frame.begin() + y * screenWidth + left, std::max(0, right - left + 1), code);
  CurrentFrontEnd().ScreenChanged();
}

void SetGraphicsFont(GraphicsFont font) { MutableScreen().font = font; }

void WriteTextAt(int x, int y, std::string_view text) {
  VirtualScreen& s = MutableScreen();
  if (s.font == GraphicsFont::Bitmap8) {
    DrawBitmapText(s, x, y, text);
  } else {
    DrawStrokedText(s, x, y, text);
  }
  // Recorded after drawing, with the font in use at the time.
  s.texts.push_back(GraphicsText{x, y, s.font, std::string(text)});
  CurrentFrontEnd().ScreenChanged();
}
