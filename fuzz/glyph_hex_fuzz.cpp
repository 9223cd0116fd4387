// Decoding any text gives a bitmap whose encoding decodes to the same bitmap.
#include <cstdlib>
#include <string_view>

#include "glyphs/glyph_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  GlyphBitmap bitmap = DecodeGlyphHex(text);
  std::string digits = EncodeGlyphHex(bitmap);
  if (digits.size() != 66 || digits.substr(64) != "\r\n") std::abort();
  if (digits.find_first_not_of("0123456789ABCDEF") != 64) std::abort();
  if (DecodeGlyphHex(digits).dots != bitmap.dots) std::abort();
  return 0;
}
