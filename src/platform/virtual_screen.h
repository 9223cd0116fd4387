#pragma once
// The state of the virtual PC's display: one 80x25 text screen and one
// 640x480 frame buffer of palette codes, one of them shown.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int textColumns = 80;
constexpr int textRows = 25;
constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;  // low nibble colour, bits 4-6 background, bit 7 blink
};

enum class GraphicsFont { Bitmap8, Stroked4 };
enum class FillStyle { Solid, Empty };

// One text drawn on the graphics screen since it was last cleared.
struct GraphicsText {
  int x = 0;
  int y = 0;
  GraphicsFont font = GraphicsFont::Bitmap8;
  std::string text;
};

struct VirtualScreen {
  bool graphicsMode = false;
  // Text screen; the window and cursor are in screen coordinates from 1.
  std::array<std::array<TextCell, textColumns>, textRows> cells{};
  int windowLeft = 1, windowTop = 1, windowRight = textColumns, windowBottom = textRows;
  int cursorColumn = 1, cursorRow = 1;
  uint8_t textAttribute = 0x07;
  // Graphics screen.
  std::vector<uint8_t> frame = std::vector<uint8_t>(screenWidth * screenHeight, 0);
  uint8_t drawColour = 15;
  uint8_t backgroundColour = 0;
  FillStyle fillStyle = FillStyle::Solid;
  uint8_t fillColour = 15;
  GraphicsFont font = GraphicsFont::Bitmap8;
  std::vector<GraphicsText> texts;
};

const VirtualScreen& Screen();
VirtualScreen& MutableScreen();
// Back to the state of a PC just switched on (text mode, blank screen).
void ResetScreen();

// The standard VGA colours of the 16 palette codes, as 0xRRGGBB.
uint32_t PaletteRgb(int code);
