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

// Where the picture sits in a window. A smooth area is not a whole multiple
// of 640x480: each window pixel there shows the picture pixels it covers,
// blended by their shares (sharp inside a picture pixel, blended along its
// edges); otherwise each window pixel shows the one picture pixel under it.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool smooth = false;
};
// The area of a window of this size that shows the screen: the largest 4:3
// area that fits, centred (the rest stays black). A whole multiple of
// 640x480 that is at most 2 per cent narrower is taken instead, for its
// sharp pixels.
PictureArea Letterbox(int windowWidth, int windowHeight);

// A window's place on the desktop: its top-left corner and the size of its
// inside (without the frame).
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
};
// The window's frame as the window manager draws it, in pixels on each side.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};
// The window a run opens: N times 640x480 for --scale N (scale > 0), else
// the largest picture (as Letterbox chooses it) that fits the usable desktop
// area with the frame around it, at least 160x120; centred in that area.
WindowPlacement DefaultWindowPlacement(int scale, const PixelRect& usable, const WindowFrame& frame);

// The window title: the program and the data set it will load (the one named
// by the first argument, else "busy", as start-up chooses).
std::string WindowTitle(const std::vector<std::string>& arguments);
