// Key scripts: any text parses or is refused with a reason.
#include <cstdlib>
#include <string_view>

#include "frontends/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto keys = ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!keys && error.empty()) std::abort();
  if (keys && keys->size() > size) std::abort();
  return 0;
}
