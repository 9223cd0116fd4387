#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fonts/fonts.h"
#include "platform/front_end.h"

namespace {

uint8_t Code(int colour) { return static_cast<uint8_t>(colour & 0x0F); }

void Plot(VirtualScreen& s, int x, int y, uint8_t code) {
  if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
  s.frame[static_cast<size_t>(y * screenWidth + x)] = code;
}

void Line(VirtualScreen& s, int x1, int y1, int x2, int y2, uint8_t code) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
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
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if ((rows[static_cast<size_t>(r)] >> (7 - c)) & 1) Plot(s, left + c, y + r, s.drawColour);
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
  std::fill(s.frame.begin(), s.frame.end(), 0);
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

void ClearGraphicsScreen() {
  VirtualScreen& s = MutableScreen();
  std::fill(s.frame.begin(), s.frame.end(), s.backgroundColour);
  s.texts.clear();
  CurrentFrontEnd().ScreenChanged();
}

void SetBackgroundColour(int colour) {
  VirtualScreen& s = MutableScreen();
  uint8_t old = s.backgroundColour;
  s.backgroundColour = Code(colour);
  if (old != s.backgroundColour) std::replace(s.frame.begin(), s.frame.end(), old, s.backgroundColour);
  CurrentFrontEnd().ScreenChanged();
}

void SetDrawColour(int colour) { MutableScreen().drawColour = Code(colour); }
int DrawColour() { return Screen().drawColour; }
int BackgroundColour() { return Screen().backgroundColour; }

void PutPixel(int x, int y, int colour) {
  Plot(MutableScreen(), x, y, Code(colour));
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
  uint8_t code = s.fillStyle == FillStyle::Solid ? s.fillColour : s.backgroundColour;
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
  s.texts.push_back(GraphicsText{x, y, s.font, std::string(text)});
  CurrentFrontEnd().ScreenChanged();
}
