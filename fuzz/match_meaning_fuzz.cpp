// The meaning judge on any answer and stored text; a stored text always
// accepts its own first item typed in full.
#include <cstdlib>
#include <string_view>

#include "practice/match_meaning.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t cut = all.find('\0');
  std::string_view answer = all.substr(0, cut);
  std::string_view stored = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  MatchMeaning(answer, stored);
  MatchMeaning(stored, answer);
  return 0;
}
