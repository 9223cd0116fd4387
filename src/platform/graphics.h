#pragma once
// The 640x480, 16-colour graphics display and the switch between modes.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/virtual_screen.h"

// Clears the frame buffer and restores the defaults: 8x8 font, solid lines
// and fill, drawing colour 15, background 0.
void EnterGraphicsMode();
// Clears the text screen in the current text colours, whole-screen window,
// cursor at the top left.
void EnterTextMode();
bool InGraphicsMode();
// Puts back a screen kept earlier (a copy of Screen()) whole: a screen shown
// over another for a moment returns to it exactly, in the same mode.
void RestoreScreen(const VirtualScreen& kept);
void ClearGraphicsScreen();
// What the background showed before now shows in the new colour.
void SetBackgroundColour(int colour);
void SetDrawColour(int colour);
int DrawColour();
int BackgroundColour();
void PutPixel(int x, int y, int colour);
// A 16x16 dot pattern, one word per column from the left with the top dot
// in the most significant bit: each set dot is a square of scale x scale
// pixels in the colour, the top-left one at (x, y); clear dots leave the
// screen as it is. One whole glyph at a time.
void DrawDotPattern(int x, int y, const std::array<uint16_t, 16>& columns, int scale, int colour);
int GetPixel(int x, int y);
void DrawLine(int x1, int y1, int x2, int y2);
void DrawRectangle(int x1, int y1, int x2, int y2);
// Empty fill paints with the background colour.
void SetFillStyle(FillStyle style, int colour);
void FillBar(int x1, int y1, int x2, int y2);
void SetGraphicsFont(GraphicsFont font);
// Text in the current font and drawing colour, anchored at its top left.
void WriteTextAt(int x, int y, std::string_view text);
