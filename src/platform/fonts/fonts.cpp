/*
 * Serves the generated tables: bitmap glyphs as fixed-size views straight into the arrays, and a
 * stroked character as the run of kStrokeSegments that its glyph entry's first and count select.
 */
#include "platform/fonts/fonts.h"

#include "platform/fonts/font_tables.h"

std::span<const uint8_t, 8> Font8x8(uint8_t character) {
  return std::span<const uint8_t, 8>(font_tables::kFont8x8[character]);
}

std::span<const uint8_t, 16> Font8x16(uint8_t character) {
  return std::span<const uint8_t, 16>(font_tables::kFont8x16[character]);
}

std::span<const StrokeSegment> StrokedCharacter(uint8_t character) {
  const font_tables::StrokedGlyph& glyph = font_tables::kStrokedGlyphs[character];
  return {font_tables::kStrokeSegments + glyph.first, glyph.count};
}

int StrokedAdvance(uint8_t character) { return font_tables::kStrokedGlyphs[character].advance; }
