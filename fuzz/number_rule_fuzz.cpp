// The number rule never fails on any text, and a decimal value reads back.
#include <cstdlib>
#include <string>

#include "common/line_input.h"
#include "common/number_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<int16_t> value = ConvertTypedNumber(text);
  if (value && text.find('$') == std::string::npos) {
    if (ConvertTypedNumber(IntToText(*value)) != value) std::abort();
  }
  return 0;
}
