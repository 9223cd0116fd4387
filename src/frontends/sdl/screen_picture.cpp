#include "frontends/sdl/screen_picture.h"

#include <algorithm>

#include "common/data_set_files.h"
#include "platform/fonts/fonts.h"

void PaintTextScreen(const VirtualScreen& screen, bool blinkShown, bool cursorShown, std::span<uint32_t> pixels) {
  for (int row = 0; row < textRows; ++row) {
    for (int column = 0; column < textColumns; ++column) {
      const TextCell& cell = screen.cells[row][column];
      uint32_t foreground = PaletteRgb(cell.attribute & 0x0F);
      uint32_t background = PaletteRgb((cell.attribute >> 4) & 0x07);
      bool inkShown = blinkShown || (cell.attribute & 0x80) == 0;
      bool cursorHere = cursorShown && row == screen.cursorRow - 1 && column == screen.cursorColumn - 1;
      auto glyph = Font8x16(cell.character);
      for (int y = 0; y < 16; ++y) {
        uint8_t dots = inkShown ? glyph[y] : 0;
        if (cursorHere && y >= cursorFirstRow && y <= cursorLastRow) dots = 0xFF;
        uint32_t* out = &pixels[static_cast<size_t>((row * 16 + y) * textPictureWidth + column * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (dots & (0x80 >> x)) != 0 ? foreground : background;
      }
    }
  }
}

void PaintGraphicsScreen(const VirtualScreen& screen, std::span<uint32_t> pixels) {
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = PaletteRgb(i);
  size_t count = std::min(pixels.size(), screen.frame.size());
  for (size_t i = 0; i < count; ++i) pixels[i] = palette[screen.frame[i] & 0x0F];
}

std::vector<uint8_t> ShownFrame(const VirtualScreen& screen) {
  if (screen.graphicsMode) return screen.frame;
  std::vector<uint32_t> pixels(static_cast<size_t>(textPictureWidth * textPictureHeight));
  PaintTextScreen(screen, true, false, pixels);
  std::vector<uint8_t> frame(static_cast<size_t>(screenWidth * screenHeight));
  for (int y = 0; y < screenHeight; ++y) {
    const uint32_t* row = &pixels[static_cast<size_t>(y * textPictureHeight / screenHeight * textPictureWidth)];
    for (int x = 0; x < screenWidth; ++x) {
      uint8_t code = 0;
      while (code < 15 && PaletteRgb(code) != row[x]) ++code;
      frame[static_cast<size_t>(y * screenWidth + x)] = code;
    }
  }
  return frame;
}

PictureArea Letterbox(int windowWidth, int windowHeight) {
  PictureArea area;
  int scale = std::min(windowWidth / screenWidth, windowHeight / screenHeight);
  if (scale >= 1) {
    area.width = screenWidth * scale;
    area.height = screenHeight * scale;
  } else if (windowWidth * 3 <= windowHeight * 4) {
    area.width = std::max(windowWidth, 0);
    area.height = area.width * 3 / 4;
  } else {
    area.height = std::max(windowHeight, 0);
    area.width = area.height * 4 / 3;
  }
  area.x = (windowWidth - area.width) / 2;
  area.y = (windowHeight - area.height) / 2;
  return area;
}

int LargestScale(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / screenWidth, usableHeight / screenHeight));
}

std::string WindowTitle(const std::vector<std::string>& arguments) {
  std::string argument = arguments.empty() ? std::string() : arguments.front();
  std::string name = ChooseDataSetName(argument);
  if (name.empty()) name = argument.empty() ? "busy" : argument;
  return "Tangocho \xE2\x80\x94 " + name;
}
