#include "kana/romaji_rules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
  std::string reading;
  std::string codes;  // the slots' codes without their padding, separated by spaces
  int stopPosition;   // 0: converts completely
};

std::vector<GlyphCode> PaddedCodes(const std::string& list) {
  std::vector<GlyphCode> codes;
  std::istringstream in(list);
  for (std::string code; in >> code;) codes.push_back(PadText(code, 3));
  return codes;
}

const Case cases[] = {
    // The worked examples.
    {"tookyoo", "to u ki xo u", 0},
    {"ookii", "o o ki i", 0},
    {"benkyoo", "be n ki xo u", 0},
    {"onna", "o n na", 0},
    {"zasshi", "za tt shi", 0},
    {"ja", "ji xa", 0},
    {"koohii", "ko u hi i", 0},
    {"raamen", "ra a me n", 0},
    {"hon desu", "ho", 3},  // n before a space is not syllabic
    // Empty, blank and capital readings stop at once.
    {"", "", 1},
    {"     ", "", 1},
    {"Tokyo", "", 1},
    {"toKyo", "to", 3},
    // Leading blanks and apostrophes leave no slot.
    {"   ka", "ka", 0},
    {"kin'en", "ki n e n", 0},
    {"kinen", "ki ne n", 0},
    {"hon'ya", "ho n ya", 0},
    // Only the first 20 characters count: the k of ka is cut off from its a.
    {"aaaaaaaaaaaaaaaaaaaka", "a a a a a a a a a a a a a a a a a a a", 20},
    {"aaaaaaaaaaaaaaaaaaaaaaaa", "a a a a a a a a a a a a a a a a a a a a", 0},
    // The long-vowel bar and the long o.
    {"koo-hii", "ko u ~ hi i", 0},
    {"-", "~", 0},
    {"tooi", "to o i", 0},
    {"too", "to o", 0},
    {"tooru", "to o ru", 0},
    {"ooi too", "o o i to o", 0},  // a run that the exception list holds across a space
    {"ookii desu", "o u ki i de su", 0},
    {"ook", "o o", 3},  // a beginning of ookii keeps its second o
    {"o'o", "o o", 0},
    {"gakkoo", "ga tt ko u", 0},
    // Doubled consonants take only their first letter.
    {"kitte", "ki tt te", 0},
    {"matcha", "ma tt chi xa", 0},
    {"chotto", "chi xo tt to", 0},
    {"kaffe", "ka", 3},
    // Syllabic n and m.
    {"shimbun", "shi n bu n", 0},
    {"kampai", "ka n pa i", 0},
    {"kanpai", "ka", 3},
    {"denwa", "de", 3},
    {"den'wa", "de n wa", 0},
    {"konnichiwa", "ko n ni chi wa", 0},
    {"samma", "sa n ma", 0},
    {"n", "n", 0},
    // Contracted syllables copy the letter after the y, j, sh or ch.
    {"ryokoo", "ri xo ko u", 0},
    {"kye", "ki xe", 0},
    {"ky", "ki x", 0},
    {"kyO", "ki xO", 0},  // copied as it stands, even when no glyph has that code
    {"jojo", "ji xo ji xo", 0},
    {"shashu", "shi xa shi xu", 0},
    {"chuu", "chi xu u", 0},
    {"shi", "shi", 0},
    {"sh", "", 1},
    // Romanisations outside the lists.
    {"si", "", 1},
    {"tu", "", 1},
    {"wo", "", 1},
    {"hu", "", 1},
    {"dji", "", 1},
    {"ka7", "ka", 3},
};

TEST(ConvertRomaji, GivesTheCodesOfEachSlotAndWhereItStopped) {
  for (const Case& c : cases) {
    SCOPED_TRACE("reading \"" + c.reading + "\"");
    HiraganaConversion result = ConvertRomaji(c.reading);
    EXPECT_EQ(result.codes, PaddedCodes(c.codes));
    EXPECT_EQ(result.complete, c.stopPosition == 0);
    EXPECT_EQ(result.stopPosition, c.stopPosition);
  }
}

}  // namespace
