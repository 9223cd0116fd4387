/*
 * Converts a glyph's 64 hexadecimal digits into one 16-bit word per column or into a 16×16 bitmap,
 * and converts a bitmap back into digits. Digits are decoded through a 256-entry table built at
 * compile time. DecodeGlyphHex works from DecodeGlyphColumns' words.
 */
#include "glyphs/glyph_hex.h"

#include <array>

namespace {
constexpr int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// DigitValue of every byte: a glyph is decoded each time it is drawn.
constexpr std::array<uint8_t, 256> digitValues = [] {
  std::array<uint8_t, 256> values{};
  for (int c = 0; c < 256; ++c) values[static_cast<size_t>(c)] = static_cast<uint8_t>(DigitValue(static_cast<char>(c)));
  return values;
}();
}  // namespace

GlyphColumns DecodeGlyphColumns(std::string_view digits) {
  GlyphColumns columns{};
  auto value = [&](size_t pos) { return digitValues[static_cast<uint8_t>(digits[pos])]; };
  // With at least 64 digits, each column is built from four lookups in one step, and any text
  // after them, such as CR LF, is ignored. Shorter text goes through the loop below.
  if (digits.size() >= 64) {
    for (size_t c = 0; c < 16; ++c)
      columns[c] = static_cast<uint16_t>(value(4 * c) << 12 | value(4 * c + 1) << 8 | value(4 * c + 2) << 4 |
                                         value(4 * c + 3));
    return columns;
  }
  // Digit pos goes into column pos / 4, shifted left by 4 × (3 − pos % 4); pos 5, for example, is
  // column 1's second digit, shifted 8. Columns with no digits stay 0.
  for (size_t pos = 0; pos < digits.size(); ++pos)
    columns[pos / 4] = static_cast<uint16_t>(columns[pos / 4] |
                                             digitValues[static_cast<uint8_t>(digits[pos])] << (4 * (3 - pos % 4)));
  return columns;
}

GlyphBitmap DecodeGlyphHex(std::string_view digits) {
  GlyphColumns columns = DecodeGlyphColumns(digits);
  GlyphBitmap bitmap;
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 16; ++r) bitmap.Set(c, r, ((columns[static_cast<size_t>(c - 1)] >> (16 - r)) & 1) != 0);
  return bitmap;
}

std::string EncodeGlyphHex(const GlyphBitmap& bitmap) {
  static const char digitChars[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(66);
  for (int c = 1; c <= 16; ++c) {
    for (int d = 1; d <= 4; ++d) {
      int v = 0;
      // Digit d of a column holds rows 4d − 3 to 4d, with the first of them in the digit's top
      // bit.
      for (int b = 0; b < 4; ++b) v = (v << 1) | (bitmap.At(c, 4 * (d - 1) + 1 + b) ? 1 : 0);
      text += digitChars[v];
    }
  }
  text += "\r\n";
  return text;
}
