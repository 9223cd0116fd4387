#pragma once
// What part of the window must be drawn again: the rectangles of the
// picture that changed since it was last shown, and where they land in the
// window. No SDL here, so it is tested without a window.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "frontends/sdl/screen_picture.h"
#include "platform/virtual_screen.h"

// How the window shows a text screen: every cell, the cursor and the blink
// phase. Two of them differ exactly where their pictures differ.
struct ShownText {
  std::array<std::array<TextCell, textColumns>, textRows> cells{};
  int cursorColumn = 0, cursorRow = 0;  // 0: no cursor shown
  bool blinkShown = true;
};

// The text screen as it looks with these blink and cursor phases.
ShownText TextAsShown(const VirtualScreen& screen, bool blinkShown, bool cursorShown);

// The cells whose picture differs between two looks of the text screen, as
// rectangles of the text picture (textPictureWidth x textPictureHeight): on
// each row the cells from the first to the last changed one; neighbouring
// rows with the same span make one rectangle. A cursor blink gives its one
// cell.
std::vector<PixelRect> ChangedTextRects(const ShownText& before, const ShownText& now);

// The parts of a frame buffer (width pixels a row) that differ between two
// states: each run of changed rows, from the leftmost to the rightmost
// changed pixel in it.
std::vector<PixelRect> ChangedFrameRects(std::span<const uint8_t> before, std::span<const uint8_t> now, int width);

// The window pixels that show this rectangle of a picture shown in the area.
// A sharp area's window pixel (x, y) shows picture pixel
// ((x - area.x) * pictureWidth / area.width, (y - area.y) * pictureHeight / area.height);
// a smooth area's shows every picture pixel its span covers (CoveredPixels).
PixelRect WindowRectOf(const PixelRect& pictureRect, int pictureWidth, int pictureHeight, const PictureArea& area);

// One picture pixel under a window pixel, and its share of it (of 256).
struct PixelShare {
  int pixel = 0;
  int weight = 0;
  bool operator==(const PixelShare&) const = default;
};
// Along one axis of a smooth area: the picture pixels (of pictureSize) that
// window pixel windowPixel (counted from the area's edge, of areaSize)
// covers, each with its share of the window pixel; the shares add up to 256.
std::vector<PixelShare> CoveredPixels(int windowPixel, int pictureSize, int areaSize);

// Draws the window pixels of this window rectangle (inside the area) from
// the picture (0xRRGGBB, pictureWidth a row) by the mapping above, as
// 32-bit pixels into memory that holds the rectangle's top-left pixel at
// out and its rows pitchBytes apart; a smooth area's pixels blend what they
// cover by their shares. Drawing a rectangle in parts gives the
// same pixels as drawing it whole.
void ScaleIntoWindow(std::span<const uint32_t> picture, int pictureWidth, int pictureHeight, const PictureArea& area,
                     const PixelRect& windowRect, uint8_t* out, int pitchBytes);
