// The word look-up: j/e/q, the phrase, stepping forward and backward through
// the dictionary only, the result and "No match found." layouts, n/p/s/q.
#include <gtest/gtest.h>

#include "browse/look_up.h"
#include "browse_helpers.h"
#include "platform/platform.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

using namespace browse_test;

FixtureWord Word(int n, const std::string& reading, const std::string& meaning) {
  return FixtureWord{{std::to_string(n), "", "", "", "", "", "", ""}, reading, meaning};
}

// Six words to search, then numbered words up to 45; no empty entries after
// the last word, so a read beyond word 45 would stop the program.
FixtureDataSet LookUpSet() {
  FixtureDataSet set;
  set.glyphs = StandardGlyphs(45);
  set.words = {Word(1, "inu", "dog"),        Word(2, "koneko", "kitten"), Word(3, "mokuroku", "catalogue"),
               Word(4, "neko", "cat"),       Word(5, "sakoku", "national isolation"),
               Word(6, "nekokan", "Cat food")};
  for (int n = 7; n <= 45; ++n) set.words.push_back(NumberedWord(n));
  set.padToWholePages = false;
  return set;
}

// The word a result screen shows, by its glyph and its reading; 0 when the
// screen says that nothing matched.
int ShownWord(const VirtualScreen& s) {
  if (TextAt(s, 20, 170) == "No match found.") return 0;
  int record = DrawnRecord(s, 57, 170);
  return record < 0 ? -1 : record - kanjiBase;
}

struct SearchCase {
  std::string mode;
  std::string phrase;
  std::string steps;         // keys after the phrase
  std::vector<int> matches;  // the word shown after the phrase and after each step
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, StepsThroughTheMatchesInFileOrder) {
  const SearchCase& c = GetParam();
  std::string name = WriteDataSet(LookUpSet(), MakeTempDirectory());
  SessionResult r = RunSession(" sl" + c.mode + c.phrase + "\r" + c.steps + "q9", {name});
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(c.matches.size(), c.steps.size() + 1);
  size_t first = 5 + c.phrase.size();
  for (size_t i = 0; i < c.matches.size(); ++i) {
    const VirtualScreen& s = r.screens[first + i];
    EXPECT_EQ(ShownWord(s), c.matches[i]) << "after " << i << " steps";
    EXPECT_EQ(TextAt(s, 20, 270), "Press n(ext), p(revious), s(earch again) or q(uit).");
  }
  EXPECT_EQ(r.Count("tone 640"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, Search,
    ::testing::Values(
        // "ko" anywhere in the reading; no further match shows the same word again.
        SearchCase{"j", "ko", "nnnnpppp", {2, 4, 5, 6, 6, 5, 4, 2, 2}},
        // Case counts: "Cat" is not "cat".
        SearchCase{"e", "Cat", "n", {6, 6}}, SearchCase{"e", "cat", "nn", {3, 4, 4}},
        // A blank at the end matches the blanks that fill up a shorter meaning.
        SearchCase{"e", "cat ", "n", {4, 4}},
        // The empty phrase matches every word; "p" on word 1 reads no record 0.
        SearchCase{"j", "", "pnnp", {1, 1, 2, 3, 2}},
        // The last word: "n" reads nothing beyond it.
        SearchCase{"j", "word45", "nnp", {45, 45, 45, 45}}, SearchCase{"e", "zebra", "np", {0, 0, 0}}));

TEST(LookUp, ResultLayoutAndPageNumber) {
  std::string name = WriteDataSet(LookUpSet(), MakeTempDirectory());
  SessionResult r = RunSession(" slemeaning 45\rq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  const VirtualScreen& s = r.screens[5 + 10];
  EXPECT_EQ(TextAt(s, 20, 20), "Search in Japanese or English, or quit?  (j/e/q)");
  EXPECT_EQ(TextAt(s, 420, 20), "e");
  EXPECT_EQ(TextAt(s, 20, 50), "Enter the phrase to be searched for:");
  EXPECT_EQ(TextAt(s, 420, 50), "meaning 45");
  EXPECT_EQ(TextAt(s, 20, 150), "page 3:");
  EXPECT_EQ(TextAt(s, 222, 176), PadText("word45", 20));
  EXPECT_EQ(TextAt(s, 392, 176), PadText("meaning 45", 30));
  EXPECT_EQ(DrawnRecord(s, 57, 170), kanjiBase + 45);
  for (int j = 2; j <= 8; ++j) EXPECT_EQ(DrawnRecord(s, 38 + 19 * j, 170), 0) << j;
  EXPECT_FALSE(r.screens[5 + 11].graphicsMode);
}

// Keys not offered beep; "s" asks again on a cleared screen.
TEST(LookUp, RefusedKeysAndSearchingAgain) {
  std::string name = WriteDataSet(LookUpSet(), MakeTempDirectory());
  SessionResult r = RunSession(" slJjinu\rxNsQeiso\rq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Count("tone 640"), 4);  // J, x, N and Q
  const VirtualScreen& again = r.screens[12];
  ASSERT_EQ(again.texts.size(), 1u);
  EXPECT_EQ(TextAt(again, 20, 20), "Search in Japanese or English, or quit?  (j/e/q)");
  EXPECT_TRUE(Blank(again, 0, 40, 639, 479));
  EXPECT_EQ(ShownWord(r.screens[18]), 5);  // "iso" in "national isolation"
}

TEST(LookUp, QuitAtTheFirstQuestion) {
  std::string name = WriteDataSet(LookUpSet(), MakeTempDirectory());
  SessionResult r = RunSession(" slq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(4)[22], "  9)   Quit the program");
}

TEST(LookUp, DictionaryWithoutWordsFindsNothing) {
  FixtureDataSet set = LookUpSet();
  set.words.clear();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  SessionResult r = RunSession(" slj\rnpq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  for (size_t i = 5; i <= 7; ++i) EXPECT_EQ(ShownWord(r.screens[i]), 0) << i;
}

// The look-up searches the dictionary also while the drills draw from the
// problem file.
TEST(LookUp, SearchesTheDictionaryWhileTheDrillsUseTheProblemFile) {
  FixtureDataSet set = LookUpSet();
  set.problems = {Word(9, "kodomo", "child")};
  ScopedHeadless headless("jko\r");
  std::string name = LoadFixture(set);
  OpenRecordFile(programState.problemFile, name + ".err", wordRecordSize);
  programState.fromProblemFile = true;
  EXPECT_THROW(LookUpWord(), ProgramEnd);
  EXPECT_EQ(TextAt(Screen(), 222, 176), PadText("koneko", 20));
}

// The word shown by each result screen of a search for this phrase.
std::vector<int> ResultsFor(const SessionResult& r, const std::string& phrase) {
  std::vector<int> shown;
  for (const VirtualScreen& s : r.screens)
    if (s.graphicsMode && TextAt(s, 420, 50) == phrase && TextAt(s, 20, 270)) shown.push_back(ShownWord(s));
  return shown;
}

// A word the vocabulary editor saves is found by its new reading and meaning
// and no longer by its old reading, in the same run: also after a search had
// gone through the readings before the save.
TEST(LookUp, FindsTheWordTheVocabularyEditorSaved) {
  std::string name = WriteDataSet(LookUpSet(), MakeTempDirectory());
  SessionResult r = RunSession(" sljword7\rq"
                               "8\r37\rc7\r\r\r\r\r\r\r\rzzyzx\rquagga\rs9"
                               "sljzzyzx\rsjword7\rseuagg\rq9",
                               {name});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(ResultsFor(r, "word7"), (std::vector<int>{7, 0}));
  EXPECT_EQ(ResultsFor(r, "zzyzx"), std::vector<int>{7});
  EXPECT_EQ(ResultsFor(r, "uagg"), std::vector<int>{7});
  EXPECT_EQ(r.Count("tone 640"), 0);
}

}  // namespace
