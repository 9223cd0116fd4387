// The character colour of the text console: the low four bits give the
// colour, and every value from 16 up blinks.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/session.h"

namespace {

TEST(TextColour, EveryColourFrom16UpBlinks) {
  struct Case {
    int colour;
    uint8_t foreground;
    bool blinks;
  };
  const Case cases[] = {{0, 0, false},  {15, 15, false}, {16, 0, true},  {32, 0, true},
                        {47, 15, true}, {128, 0, true},  {143, 15, true}};
  ScopedHeadless run("");
  SetTextBackground(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    SetTextColour(c.colour);
    uint8_t attribute = Screen().textAttribute;
    EXPECT_EQ(attribute & 0x0F, c.foreground);
    EXPECT_EQ((attribute & 0x80) != 0, c.blinks);
    EXPECT_EQ((attribute >> 4) & 0x07, 1);  // the background stays
  }
}

}  // namespace
