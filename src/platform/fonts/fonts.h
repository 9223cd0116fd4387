#pragma once
// The compiled-in fonts of the virtual PC. They are generated at build time
// from Debian's font packages; nothing is read at run time.
#include <cstdint>
#include <span>

// 8 rows of 8 dots for a character of the PC character set (code page 437);
// bit 7 of a row is its leftmost dot.
std::span<const uint8_t, 8> Font8x8(uint8_t character);

// 16 rows of 8 dots, the text-mode font, in the same form.
std::span<const uint8_t, 16> Font8x16(uint8_t character);

// One stroke of the stroked font at size 4, in pixels relative to the
// top-left anchor of the character; y grows downwards.
struct StrokeSegment {
  int16_t x1, y1, x2, y2;
};

// The strokes of a character and how far the pen moves on after it. Every
// stroke lies within the 40-pixel band below the anchor. A character that
// the font lacks has no strokes and the advance of a space.
std::span<const StrokeSegment> StrokedCharacter(uint8_t character);
int StrokedAdvance(uint8_t character);
