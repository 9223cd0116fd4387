// UTF-8 read back into the PC character set: what has a place there keeps
// it, everything else (and a malformed byte) shows as '?'.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, Utf8ReadBackIntoThePcCharacterSet) {
  const std::pair<std::string, std::string> cases[] = {
      {"taberu", "taberu"},
      {Cp437ToUtf8("caf\x82 \x9c\xe1"), "caf\x82 \x9c\xe1"},  // é £ ß round-trip
      {"\xe6\x97\xa5", "?"},                               // 日: no place in the set
      {"a\xffz", "a?z"},                                   // a byte no sequence starts with
      {"a\xc3", "a?"},                                     // a sequence cut off
      {"\xe6\x97z", "??z"},                                // a sequence broken off
  };
  for (const auto& [utf8, expected] : cases) EXPECT_EQ(Utf8ToCp437(utf8), expected) << utf8;
}

}  // namespace
