// Any reading converts into whole three-character codes and stops inside it.
#include <cstdlib>
#include <string_view>

#include "kana/romaji_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view reading(reinterpret_cast<const char*>(data), size);
  HiraganaConversion c = ConvertRomaji(reading);
  for (const GlyphCode& code : c.codes)
    if (code.size() != 3) std::abort();
  if (c.codes.size() > 40) std::abort();
  if (c.complete != (c.stopPosition == 0)) std::abort();
  if (c.stopPosition < 0 || c.stopPosition > 21) std::abort();
  return 0;
}
