#pragma once
// The picture a monitor shows of the virtual screen, and where it sits in a
// window. No SDL here, so it is tested without a window.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/virtual_screen.h"

// The text screen is 80x25 cells of 8x16 dots: 640x400, shown stretched to
// the same 4:3 area as the 640x480 graphics screen, as a monitor did.
constexpr int textPictureWidth = textColumns * 8;
constexpr int textPictureHeight = textRows * 16;
// The underline cursor: these two dot rows of the cell, as on a VGA.
constexpr int cursorFirstRow = 13;
constexpr int cursorLastRow = 14;

// A rectangle of pixels, of a picture or of a window.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Paints the text screen with the compiled-in 8x16 font into
// textPictureWidth x textPictureHeight pixels of 0xRRGGBB. Characters with
// the blink bit show only while blinkShown; the cursor only while
// cursorShown, in the colour of the character under it.
void PaintTextScreen(const VirtualScreen& screen, bool blinkShown, bool cursorShown, std::span<uint32_t> pixels);
// The same for the cells under this rectangle of the text picture only; the
// other pixels stay as they were.
void PaintTextRect(const VirtualScreen& screen, bool blinkShown, bool cursorShown, const PixelRect& rect,
                   std::span<uint32_t> pixels);
// Paints the 640x480 frame buffer in the VGA colours.
void PaintGraphicsScreen(const VirtualScreen& screen, std::span<uint32_t> pixels);
// The same for this rectangle of it only.
void PaintGraphicsRect(const VirtualScreen& screen, const PixelRect& rect, std::span<uint32_t> pixels);

// The 640x480 palette codes of what a window at scale 1 shows: the frame
// buffer in graphics mode; in text mode the painted text screen (blinking
// characters shown, no cursor) stretched to 480 rows. For screenshots.
std::vector<uint8_t> ShownFrame(const VirtualScreen& screen);

// The blinking of a VGA at 70 frames a second: the cursor turns on or off
// every 8 frames, blinking characters every 16.
constexpr int cursorBlinkMilliseconds = 114;
constexpr int characterBlinkMilliseconds = 229;

struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
};
// The 4:3 area of a window of this size that shows the screen: the largest
// whole multiple of 640x480 that fits, centred (the rest stays black); a
// window smaller than 640x480 shows the largest 4:3 area that fits.
PictureArea Letterbox(int windowWidth, int windowHeight);
// The largest whole scale at which a 640x480 window fits this desktop area;
// at least 1.
int LargestScale(int usableWidth, int usableHeight);

// The window title: the program and the data set it will load (the one named
// by the first argument, else "busy", as start-up chooses).
std::string WindowTitle(const std::vector<std::string>& arguments);
