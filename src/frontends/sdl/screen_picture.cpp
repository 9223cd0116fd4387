/*
 * Turns the virtual screen into 0xRRGGBB pixels: text cells through the 8x16 font, or the 640x480
 * palette frame, either whole or only one rectangle. ShownFrame reverses this into palette codes
 * for screenshots. Letterbox fits the 4:3 picture into a window, and DefaultWindowPlacement uses
 * it to size the first window. Text rows are textPictureWidth pixels apart and graphics rows
 * screenWidth, so the pixel span must match the mode being painted.
 */
#include "frontends/sdl/screen_picture.h"

#include <algorithm>

#include "common/data_set_files.h"
#include "platform/fonts/fonts.h"
#include "platform/process.h"

void PaintTextRect(const VirtualScreen& screen, bool blinkShown, bool cursorShown, const PixelRect& rect,
                   std::span<uint32_t> pixels) {
  // Pixel bounds become whole cells, clamped to the grid: rect y=20, height=30 gives rows 20/16=1
  // through 49/16=3, and a cell only partly covered is painted whole.
  int firstRow = std::max(rect.y / 16, 0);
  int lastRow = std::min((rect.y + rect.height - 1) / 16, textRows - 1);
  int firstColumn = std::max(rect.x / 8, 0);
  int lastColumn = std::min((rect.x + rect.width - 1) / 8, textColumns - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const TextCell& cell = screen.cells[row][column];
      // Attribute bits 0-3 are the foreground colour, bits 4-6 the background, and bit 7 marks a
      // blinking character.
      uint32_t foreground = PaletteRgb(cell.attribute & 0x0F);
      uint32_t background = PaletteRgb((cell.attribute >> 4) & 0x07);
      bool inkShown = blinkShown || (cell.attribute & 0x80) == 0;
      // The screen's cursor position is 1-based, the loop's cells 0-based.
      bool cursorHere = cursorShown && row == screen.cursorRow - 1 && column == screen.cursorColumn - 1;
      auto glyph = Font8x16(cell.character);
      for (int y = 0; y < 16; ++y) {
        uint8_t dots = inkShown ? glyph[y] : 0;
        // Cursor rows are filled even while blinking ink is hidden, so the cursor keeps the
        // foreground colour.
        if (cursorHere && y >= cursorFirstRow && y <= cursorLastRow) dots = 0xFF;
        // Cell (row, column) starts at picture row row*16+y and column column*8.
        uint32_t* out = &pixels[static_cast<size_t>((row * 16 + y) * textPictureWidth + column * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (dots & (0x80 >> x)) != 0 ? foreground : background;
      }
    }
  }
}

void PaintTextScreen(const VirtualScreen& screen, bool blinkShown, bool cursorShown, std::span<uint32_t> pixels) {
  PaintTextRect(screen, blinkShown, cursorShown, {0, 0, textPictureWidth, textPictureHeight}, pixels);
}

void PaintGraphicsRect(const VirtualScreen& screen, const PixelRect& rect, std::span<uint32_t> pixels) {
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = PaletteRgb(i);
  int left = std::max(rect.x, 0);
  int right = std::min(rect.x + rect.width, screenWidth);
  int bottom = std::min(rect.y + rect.height, screenHeight);
  // A frame or output smaller than one full screen paints nothing, which keeps the indexing below
  // in range.
  if (screen.frame.size() < static_cast<size_t>(screenWidth * screenHeight) ||
      pixels.size() < screen.frame.size())
    return;
  for (int y = std::max(rect.y, 0); y < bottom; ++y) {
    size_t at = static_cast<size_t>(y * screenWidth);
    for (int x = left; x < right; ++x) pixels[at + x] = palette[screen.frame[at + x] & 0x0F];
  }
}

void PaintGraphicsScreen(const VirtualScreen& screen, std::span<uint32_t> pixels) {
  PaintGraphicsRect(screen, {0, 0, screenWidth, screenHeight}, pixels);
}

std::vector<uint8_t> ShownFrame(const VirtualScreen& screen) {
  if (screen.graphicsMode) return screen.frame;
  std::vector<uint32_t> pixels(static_cast<size_t>(textPictureWidth * textPictureHeight));
  PaintTextScreen(screen, true, false, pixels);
  std::vector<uint8_t> frame(static_cast<size_t>(screenWidth * screenHeight));
  for (int y = 0; y < screenHeight; ++y) {
    // Stretches 400 text rows to 480 by nearest row: y=479 reads row 479*400/480=399, and y=6
    // reads row 5.
    const uint32_t* row = &pixels[static_cast<size_t>(y * textPictureHeight / screenHeight * textPictureWidth)];
    for (int x = 0; x < screenWidth; ++x) {
      // Finds the palette code with this exact colour, or code 15 if none of 0 to 14 matches.
      uint8_t code = 0;
      while (code < 15 && PaletteRgb(code) != row[x]) ++code;
      frame[static_cast<size_t>(y * screenWidth + x)] = code;
    }
  }
  return frame;
}

PictureArea Letterbox(int windowWidth, int windowHeight) {
  PictureArea area;
  windowWidth = std::max(windowWidth, 0);
  windowHeight = std::max(windowHeight, 0);
  // Products in 64 bits; a window narrower than 4:3 is limited by its width: 1000x1000 gives
  // 1000x750.
  if (int64_t{windowWidth} * 3 <= int64_t{windowHeight} * 4) {
    area.width = windowWidth;
    area.height = windowWidth * 3 / 4;
  } else {
    area.height = windowHeight;
    area.width = windowHeight * 4 / 3;
  }
  int scale = std::min(windowWidth / screenWidth, windowHeight / screenHeight);
  // A window of 1300x1000 first gets 1300x975; scale 2 gives 1280, and 1280*102 >= 1300*100, so it
  // becomes 1280x960.
  if (scale >= 1 && int64_t{screenWidth} * scale * 102 >= int64_t{area.width} * 100) {
    area.width = screenWidth * scale;
    area.height = screenHeight * scale;
  }
  // Sharp only when the width is a multiple of 640 and the height exactly three quarters of it.
  area.smooth = area.width % screenWidth != 0 || area.height != area.width / 4 * 3;
  area.x = (windowWidth - area.width) / 2;
  area.y = (windowHeight - area.height) / 2;
  return area;
}

WindowPlacement DefaultWindowPlacement(int scale, const PixelRect& usable, const WindowFrame& frame) {
  constexpr int smallestWidth = screenWidth / 4;
  constexpr int smallestHeight = screenHeight / 4;
  // The space left for the window's inside once the frame's sides are taken off.
  int roomWidth = usable.width - frame.left - frame.right;
  int roomHeight = usable.height - frame.top - frame.bottom;
  WindowPlacement placement;
  if (scale > 0) {
    placement.width = screenWidth * scale;
    placement.height = screenHeight * scale;
  } else {
    PictureArea area = Letterbox(roomWidth, roomHeight);
    placement.width = std::max(area.width, smallestWidth);
    placement.height = std::max(area.height, smallestHeight);
  }
  placement.x = usable.x + frame.left + (roomWidth - placement.width) / 2;
  placement.y = usable.y + frame.top + (roomHeight - placement.height) / 2;
  // A window larger than the desktop (--scale) starts at its top-left corner.
  placement.x = std::max(placement.x, usable.x + frame.left);
  placement.y = std::max(placement.y, usable.y + frame.top);
  return placement;
}

std::string WindowTitle(const std::vector<std::string>& arguments) {
  std::string argument = arguments.empty() ? std::string() : arguments.front();
  std::string name;
  try {
    name = ChooseDataSetName(argument);
  } catch (const ProgramEnd&) {
    // The learner's copy cannot be made: start-up says so in its place,
    // once the window is open; the title names what was asked for.
  }
  // No chosen name: the argument itself, or "busy" when there is none.
  if (name.empty()) name = argument.empty() ? "busy" : argument;
  return "Tangocho \xE2\x80\x94 " + name;
}
