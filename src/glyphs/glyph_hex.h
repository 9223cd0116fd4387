#pragma once
// The glyph bitmap and its hexadecimal form in the glyph file: 16 groups of
// four digits, one per column from the left, the most significant bit the
// top dot.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// 16 x 16 dots indexed [column][row], both counted from 1; index 0 is unused.
struct GlyphBitmap {
  std::array<std::array<bool, 17>, 17> dots{};
  bool At(int column, int row) const { return dots[column][row]; }
  void Set(int column, int row, bool on) { dots[column][row] = on; }
};

// Digits other than 0-9 and A-F (lower case included) and missing digits are 0.
GlyphBitmap DecodeGlyphHex(std::string_view digits);
// The same dots as one 16-bit word per column from the left, row 1 in the
// most significant bit: the form in which glyphs are drawn.
using GlyphColumns = std::array<uint16_t, 16>;
GlyphColumns DecodeGlyphColumns(std::string_view digits);
// 64 capital hexadecimal digits followed by CR LF: 66 characters.
std::string EncodeGlyphHex(const GlyphBitmap& bitmap);
