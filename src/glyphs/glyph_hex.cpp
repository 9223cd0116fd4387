#include "glyphs/glyph_hex.h"

namespace {
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
}  // namespace

GlyphBitmap DecodeGlyphHex(std::string_view digits) {
  GlyphBitmap bitmap;
  for (int c = 1; c <= 16; ++c) {
    for (int d = 1; d <= 4; ++d) {
      size_t pos = static_cast<size_t>(4 * (c - 1) + d - 1);
      int v = pos < digits.size() ? DigitValue(digits[pos]) : 0;
      for (int b = 0; b < 4; ++b) bitmap.Set(c, 4 * (d - 1) + 1 + b, ((v >> (3 - b)) & 1) != 0);
    }
  }
  return bitmap;
}

std::string EncodeGlyphHex(const GlyphBitmap& bitmap) {
  static const char digitChars[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(66);
  for (int c = 1; c <= 16; ++c) {
    for (int d = 1; d <= 4; ++d) {
      int v = 0;
      for (int b = 0; b < 4; ++b) v = (v << 1) | (bitmap.At(c, 4 * (d - 1) + 1 + b) ? 1 : 0);
      text += digitChars[v];
    }
  }
  text += "\r\n";
  return text;
}
