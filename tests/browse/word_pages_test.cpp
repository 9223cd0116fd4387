// The word pages viewer: the introduction, the page entry and its refusal,
// the page layout, paging with beeps at the ends, the problem file as the
// source, and drawing cut short by a key typed ahead.
#include <gtest/gtest.h>

#include "browse/word_pages.h"
#include "browse_helpers.h"
#include "platform/platform.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

using namespace browse_test;

FixtureDataSet NumberedSet(int words) {
  FixtureDataSet set;
  set.glyphs = StandardGlyphs(60);
  for (int n = 1; n <= words; ++n) set.words.push_back(NumberedWord(n));
  set.padToWholePages = false;
  return set;
}

// The words shown on a page: the readings at x = 222, line by line.
std::vector<std::string> ShownReadings(const VirtualScreen& s) {
  std::vector<std::string> readings;
  for (int line = 1; line <= 20; ++line)
    if (auto text = TextAt(s, 222, 18 + 23 * (line - 1))) readings.push_back(*text);
  return readings;
}

std::vector<std::string> Readings(int from, int to) {
  std::vector<std::string> readings;
  for (int n = from; n <= to; ++n) readings.push_back(PadText("word" + std::to_string(n), 20));
  return readings;
}

TEST(WordPages, FortyFiveWordsMakeThreePagesAndTheLastShowsFive) {
  std::string name = WriteDataSet(NumberedSet(45), MakeTempDirectory());
  // Page 3, "n" at the end, "p", then "q" and out of the program.
  SessionResult r = RunSession(" sw3\rnpq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  auto intro = r.Rows(3);
  EXPECT_EQ(intro[4], "  There are  3  pages of words.");
  EXPECT_EQ(intro[10], "  Enter the number of the starting page, followed by return.");
  EXPECT_EQ(r.Rows(4)[10].substr(64), "3");  // echoed just after the prompt

  const VirtualScreen& page3 = r.screens[5];
  ASSERT_TRUE(page3.graphicsMode);
  EXPECT_EQ(TextAt(page3, 10, 18), "page");
  EXPECT_EQ(TextAt(page3, 10, 30), "   3");
  EXPECT_EQ(ShownReadings(page3), Readings(41, 45));
  EXPECT_EQ(TextAt(page3, 392, 18), PadText("meaning 41", 30));
  // Glyph j of line i at origin (38 + 19j, 12 + 23(i - 1)); the word's first
  // code is its kanji, the other seven are blank and draw record 0.
  EXPECT_EQ(DrawnRecord(page3, 57, 12), kanjiBase + 41);
  EXPECT_EQ(DrawnRecord(page3, 57, 12 + 23 * 4), kanjiBase + 45);
  for (int j = 2; j <= 8; ++j) EXPECT_EQ(DrawnRecord(page3, 38 + 19 * j, 12), 0) << j;
  EXPECT_TRUE(Blank(page3, 0, 12 + 23 * 5, 639, 479));  // nothing below word 45

  // "n" on the last page beeps and leaves the page as drawn; "p" goes back.
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.screens[6].frame, page3.frame);
  EXPECT_EQ(ShownReadings(r.screens[7]), Readings(21, 40));
  EXPECT_EQ(TextAt(r.screens[7], 10, 30), "   2");
  EXPECT_FALSE(r.screens[8].graphicsMode);  // "q" is back at the main menu in text mode
  EXPECT_EQ(r.Rows(8)[22], "  9)   Quit the program");
}

struct CountCase {
  int words;
  int pages;
};

class WordPageCount : public ::testing::TestWithParam<CountCase> {};

// The last page beeps at "n", the first at "p", each without redrawing.
TEST_P(WordPageCount, EndsOfTheSourceBeep) {
  const CountCase& c = GetParam();
  std::string name = WriteDataSet(NumberedSet(c.words), MakeTempDirectory());
  std::string last = std::to_string(c.pages);
  SessionResult r = RunSession(" sw" + last + "\rnpq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(3)[4], "  There are  " + last + "  pages of words.");
  const VirtualScreen& shown = r.screens[5];
  EXPECT_EQ(TextAt(shown, 10, 30), std::string(3, ' ') + last);
  int first = (c.pages - 1) * 20 + 1;
  EXPECT_EQ(ShownReadings(shown), Readings(first, c.words));
  EXPECT_EQ(r.screens[6].frame, shown.frame);
  int beeps = c.pages == 1 ? 2 : 1;
  EXPECT_EQ(r.Count("tone 640"), beeps);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WordPageCount,
                         ::testing::Values(CountCase{0, 1}, CountCase{20, 1}, CountCase{21, 2}, CountCase{40, 2}));

TEST(WordPages, NoWordsShowOnlyTheHeading) {
  std::string name = WriteDataSet(NumberedSet(0), MakeTempDirectory());
  SessionResult r = RunSession(" sw1\rq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  const VirtualScreen& page = r.screens[5];
  ASSERT_EQ(page.texts.size(), 2u);
  EXPECT_EQ(TextAt(page, 10, 18), "page");
  EXPECT_EQ(TextAt(page, 10, 30), "   1");
  EXPECT_TRUE(Blank(page, 50, 0, 639, 479));
}

class RefusedPage : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedPage, ShowsTheMessageBeepsAndReturnsWithoutGraphics) {
  std::string name = WriteDataSet(NumberedSet(45), MakeTempDirectory());
  SessionResult r = RunSession(" sw" + GetParam() + "\rz9", {name});
  ASSERT_EQ(r.exitCode, 0);
  size_t wait = r.screens.size() - 3;  // the key wait after the message
  auto rows = r.Rows(static_cast<int>(wait));
  EXPECT_EQ(rows[11], "");
  EXPECT_EQ(rows[12], "");
  EXPECT_EQ(rows[13], "       This is not a number, or there is no page with that number.");
  EXPECT_EQ(rows[14], "       Press any key to return to the main menu.");
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.Count("mode graphics"), 1);  // only the start of the graphics system at loading
  EXPECT_EQ(r.Rows(static_cast<int>(wait) + 1)[22], "  9)   Quit the program");
}

INSTANTIATE_TEST_SUITE_P(Entries, RefusedPage,
                         ::testing::Values("0", "-1", "", "x", "4", "3 ", "99"));

TEST(WordPages, AcceptsTheNumberRuleForms) {
  std::string name = WriteDataSet(NumberedSet(45), MakeTempDirectory());
  for (std::string entry : {" 2", "+2", "$2"}) {
    SessionResult r = RunSession(" sw" + entry + "\rq9", {name});
    ASSERT_EQ(r.exitCode, 0) << entry;
    EXPECT_EQ(TextAt(r.screens[3 + entry.size() + 1], 10, 30), "   2") << entry;
  }
}

TEST(WordPages, OtherKeysRedrawTheSamePageAndOnlyLowerCaseQLeaves) {
  std::string name = WriteDataSet(NumberedSet(45), MakeTempDirectory());
  SessionResult r = RunSession(" sw2\rNQ q9", {name});
  ASSERT_EQ(r.exitCode, 0);
  for (int i = 5; i <= 8; ++i) {
    EXPECT_TRUE(r.screens[static_cast<size_t>(i)].graphicsMode);
    EXPECT_EQ(TextAt(r.screens[static_cast<size_t>(i)], 10, 30), "   2");
  }
  EXPECT_EQ(r.Count("tone 640"), 0);
}

// While the drills draw from the problem file the viewer shows its words; the
// practice source screen leaves the file open, as it is opened here.
TEST(WordPages, ProblemFileSourceWithSevenWords) {
  FixtureDataSet set = NumberedSet(45);
  for (int n = 1; n <= 7; ++n) {
    FixtureWord w = NumberedWord(50 + n);
    w.reading = "problem" + std::to_string(n);
    set.problems.push_back(w);
  }
  for (const std::string entry : {"2", "1"}) {
    ScopedHeadless headless(entry + "\r");
    std::string name = LoadFixture(set);
    OpenRecordFile(programState.problemFile, name + ".err", wordRecordSize);
    programState.fromProblemFile = true;
    // The script ends at the next wait for a key: the refusal's, or page 1's.
    EXPECT_THROW(ShowWordPages(), ProgramEnd);
    const VirtualScreen& s = Screen();
    if (entry == "2") {
      auto rows = TextRows(s);
      EXPECT_EQ(rows[4], "  There is/are  1  page(s) in the problem file.");
      EXPECT_EQ(rows[13], "       This is not a number, or there is no page with that number.");
    } else {
      ASSERT_TRUE(s.graphicsMode);
      std::vector<std::string> expected;
      for (int n = 1; n <= 7; ++n) expected.push_back(PadText("problem" + std::to_string(n), 20));
      EXPECT_EQ(ShownReadings(s), expected);
      EXPECT_EQ(DrawnRecord(s, 57, 12), kanjiBase + 51);
    }
  }
}

// "n" twice while a page draws: each cuts the drawing short after the word in
// hand and is then read as the next key, so the viewer ends two pages on.
TEST(WordPages, KeysTypedAheadCutTheDrawingShort) {
  ScopedHeadless headless("1\r\\+n\\+n");
  LoadFixture(NumberedSet(45));
  PollRecorder recorder(headless.FrontEnd());
  SetFrontEnd(&recorder);
  EXPECT_THROW(ShowWordPages(), ProgramEnd);  // waits on page 3 for a key the script lacks
  ASSERT_EQ(recorder.atPolls.size(), 2u);
  EXPECT_EQ(ShownReadings(recorder.atPolls[0]), Readings(1, 1));
  EXPECT_EQ(TextAt(recorder.atPolls[1], 10, 30), "   2");
  EXPECT_EQ(ShownReadings(recorder.atPolls[1]), Readings(21, 21));
  EXPECT_TRUE(Blank(recorder.atPolls[1], 50, 12 + 23, 639, 479));  // below line 1, right of the page number
  EXPECT_EQ(TextAt(Screen(), 10, 30), "   3");
  EXPECT_EQ(ShownReadings(Screen()), Readings(41, 45));
  EXPECT_EQ(headless.Count("key 6e"), 2);
}

}  // namespace
