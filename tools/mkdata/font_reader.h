#pragma once
// The glyph font the builder draws its glyphs from: GNU Unifont's .hex form
// or BDF, both held as 16 rows of 16 dots by Unicode code point.
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <string>

#include "glyphs/glyph_hex.h"

// Rows top to bottom; in each row the most significant bit is the leftmost dot.
struct FontGlyph {
  std::array<uint16_t, 16> rows{};
};

using Font = std::map<char32_t, FontGlyph>;

// Lines "XXXX:digits" with 64 digits (16 x 16) or 32 (8 x 16, set in the
// middle of the 16 columns). Other lines are skipped.
Font ReadHexFont(std::istream& in);

// A BDF font whose encodings are Unicode; each glyph is placed in the cell
// of the font's bounding box by its own box and cut to 16 x 16.
Font ReadBdfFont(std::istream& in);

// Reads a .bdf file as BDF and anything else as .hex; throws when unreadable.
Font ReadFontFile(const std::string& path);

// The glyph in the column-major form of the glyph file.
GlyphBitmap ToGlyphBitmap(const FontGlyph& glyph);
