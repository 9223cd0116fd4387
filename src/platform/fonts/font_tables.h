#pragma once
// The tables generate_fonts writes into the build directory; fonts.cpp
// serves them through fonts.h.
#include <cstdint>

#include "platform/fonts/fonts.h"

namespace font_tables {
// Where a character's strokes lie in kStrokeSegments and how far it moves
// the pen on.
struct StrokedGlyph {
  uint16_t first, count;
  int16_t advance;
};

extern const uint8_t kFont8x8[256][8];
extern const uint8_t kFont8x16[256][16];
extern const StrokeSegment kStrokeSegments[];
extern const StrokedGlyph kStrokedGlyphs[256];
}  // namespace font_tables
