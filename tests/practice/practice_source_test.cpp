// Choosing the source of the drills' words: a page range or the problem file.
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "practice/practice_source.h"
#include "support/session.h"

namespace {

// When one of these two options is the current source, it is padded to 55 characters and followed
// by "x", as the checks below build it.
const std::string optionTwo = "  2)   Practise and show words from those pages";
const std::string optionThree = "  3)   Concentrate on the \"problem\" words";

// Words are numbered from 1 and problem words from 101, so a shown word tells which file it came
// from.
FixtureDataSet NumberedSet(int words, int problems) {
  FixtureDataSet set;
  set.padToWholePages = false;  // wordCount is exactly the number of words
  for (int n = 1; n <= words; ++n) set.words.push_back(NumberedWord(n));
  for (int n = 1; n <= problems; ++n) set.problems.push_back(NumberedWord(100 + n));
  return set;
}

// " 4" opens the source menu. "z" is no option, so it sounds the tone and leaves the same menu on
// screen. "99" leaves the menu and quits.
TEST(ChoosePracticeSource, ExplanationMenuAndMark) {
  std::string name = WriteDataSet(NumberedSet(20, 0), MakeTempDirectory());
  KeyScript k;
  k << " 4";
  size_t menu = k.Mark();
  k << "z";
  size_t refused = k.Mark();
  k << "99";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(menu));
  const std::vector<std::string> expected = {
      "",
      "  The program arranges words and expressions in pages of 20 lines each, and the",
      "  range of pages from which to practise words must be selected.",
      "  If the page range has been altered during a session, the choice is offered at",
      "  the end to write the new range to disk as the start-up default.",
      "  If the program was set  to record the words and expressions  whose reading or",
      "  English  or  Japanese equivalent was not given correctly, then the  user  can",
      "  choose to practise these instead.",
      "  Review, the fourth source, asks the words that are due, then new words.",
      "",
      "  Choose one of the options by typing its first letter, or its number.",
      "  Do not press Return.",
      "",
      "  1)   Alter the range of pages                        1 to 1",
      "",
      PadText(optionTwo, 55) + "x",
      "",
      optionThree,
      "",
      "  4)   Review the words that are due",
      "  5)   Review settings",
      "  9)   Quit",
      "", "", ""};
  // The screen text counts 25 rows, ending in three blank rows. The tone counted once is the
  // refused "z".
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.Rows(static_cast<int>(refused)), expected);
  // Back in the main menu the whole screen is the window again.
  EXPECT_EQ(r.screens[refused + 1].windowTop, 1);
}

// One page-range entry: the data set's word count, the two typed entries, whether the range is
// accepted, and the range shown in the source menu afterwards.
struct RangeCase {
  int words;
  std::string from, to;
  bool valid;
  std::string shown;  // the range shown afterwards
};

// A range is accepted only if page "to" holds a word, at 20 words a page. 25 words allow pages 1
// to 2, 80 words allow 2 to 4 but not 5, and 81 allow 5. A trailing space, an empty entry, 0 or -1
// is refused, while a leading space, "$" or "+" before the digits is not.
const RangeCase rangeCases[] = {
    {25, "1", "2", true, "1 to 2"},   {25, "1", "3", false, "1 to 1"}, {80, "2", "4", true, "2 to 4"},
    {80, "1", "5", false, "1 to 1"},  {81, "1", "5", true, "1 to 5"},  {0, "1", "1", false, "1 to 1"},
    {25, "3", "1", false, "1 to 1"},  {25, "0", "1", false, "1 to 1"}, {25, "", "1", false, "1 to 1"},
    {81, "5 ", "5", false, "1 to 1"}, {81, " 2", "2", true, "2 to 2"}, {81, "$2", "+3", true, "2 to 3"},
    {81, "1", "-1", false, "1 to 1"},
};

// " 41" opens the range entry, and each entry ends with Return. An invalid range waits for a key
// ("k"). The first "9" leaves the source menu and the second quits; after an altered range, "n"
// answers the offer to save it as the default.
TEST(ChoosePracticeSource, PageRanges) {
  for (const RangeCase& c : rangeCases) {
    SCOPED_TRACE("words " + std::to_string(c.words) + ", \"" + c.from + "\" to \"" + c.to + "\"");
    std::string name = WriteDataSet(NumberedSet(c.words, 0), MakeTempDirectory());
    KeyScript k;
    k << " 41";
    size_t prompt = k.Mark();
    k << c.from + "\r" + c.to + "\r";
    size_t after = k.Mark();
    if (!c.valid) k << "k";
    size_t menu = k.Mark();
    k << "9";
    size_t mainMenu = k.Mark();
    k << "9" << (c.shown == "1 to 1" ? "" : "n");
    SessionResult r = RunSession(k.text, {name});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Rows(static_cast<int>(prompt))[22], "  Enter the new page range:  from page");
    EXPECT_EQ(r.Rows(static_cast<int>(menu))[13], "  1)   Alter the range of pages                        " + c.shown);
    std::string setting = c.shown;
    // The main menu words the same range as "from page A to page B", so " to " becomes " to page
    // ".
    setting.replace(setting.find(" to "), 4, " to page ");
    EXPECT_EQ(r.Rows(static_cast<int>(mainMenu))[11], "       (present setting:  from page " + setting + ")");
    if (!c.valid) {
      // The message ends on the window's last row, which scrolled the window by one.
      auto rows = r.Rows(static_cast<int>(after));
      // The message is written on row 23, the window's last row.
      EXPECT_EQ(rows[23], "       This is not a valid range.  Press any key to continue.");
      EXPECT_EQ(rows[21].substr(0, 38), "  Enter the new page range:  from page");
      EXPECT_EQ(r.Count("tone 640"), 1);
    } else {
      EXPECT_EQ(r.Count("tone 640"), 0);
    }
  }
}

TEST(ChoosePracticeSource, EntriesEchoBesideThePrompt) {
  std::string name = WriteDataSet(NumberedSet(81, 0), MakeTempDirectory());
  // Pages 12 to 34 exceed the five pages of 81 words, so "k" dismisses the refusal before "99"
  // quits.
  SessionResult r = RunSession(" 4112\r34\rk99", {name});
  // Waiting for the second entry's last key.
  EXPECT_EQ(r.Rows(7)[22], "  Enter the new page range:  from page  12  to page  3");
}

// Page 99 starts after 98 * 20 = 1960 words, so 1961 words are needed for it, and 21 for page 2.
TEST(ChoosePracticeSource, ValidPageRangeIsExact) {
  EXPECT_TRUE(ValidPageRange(1, 2, 21));
  EXPECT_FALSE(ValidPageRange(1, 2, 20));
  EXPECT_FALSE(ValidPageRange(1, 1, 0));
  EXPECT_TRUE(ValidPageRange(99, 99, 1961));
  EXPECT_FALSE(ValidPageRange(99, 99, 1960));
}

// " 519" sets recording on, as row 14 of the main menu then shows. "43" chooses the empty problem
// file, and "k" dismisses the message.
TEST(ChoosePracticeSource, EmptyProblemFileKeepsPagesAndStopsRecording) {
  std::string name = WriteDataSet(NumberedSet(20, 0), MakeTempDirectory());
  KeyScript k;
  k << " 519";
  size_t before = k.Mark();
  k << "43";
  size_t message = k.Mark();
  k << "k";
  size_t menu = k.Mark();
  k << "9";
  size_t mainMenu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(static_cast<int>(before))[14], "       (present setting:  do record problem words)");
  auto rows = r.Rows(static_cast<int>(message));
  // The message sits on the last row with a blank row above it, and the source stays on the pages.
  EXPECT_EQ(rows[22], "");
  EXPECT_EQ(rows[23], "       The file of problem words is empty.  Press any key to continue.");
  EXPECT_EQ(rows[15], PadText(optionTwo, 55) + "x");
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[15], PadText(optionTwo, 55) + "x");
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[17], optionThree);
  auto main = r.Rows(static_cast<int>(mainMenu));
  EXPECT_EQ(main[11], "       (present setting:  from page 1 to page 1)");
  // Choosing the empty file still turns recording off.
  EXPECT_EQ(main[14], "       (present setting:  do not record problem words)");
}

// Recording and drilling from the problem file exclude each other, as the
// main menu's two setting lines show.
TEST(ChoosePracticeSource, ProblemFileAndRecordingExcludeEachOther) {
  // Choosing the two-word problem file turns recording off. Turning recording back on with "519"
  // returns the source to the pages, and so does choosing "3" and then "2".
  std::string name = WriteDataSet(NumberedSet(20, 2), MakeTempDirectory());
  std::vector<uint8_t> problems = ReadFileBytes(name + ".err");
  KeyScript k;
  k << " 519" << "43";
  size_t marked = k.Mark();
  k << "9";
  size_t fromProblems = k.Mark();
  k << "519";
  size_t recording = k.Mark();
  k << "43" << "2";
  size_t backToPages = k.Mark();
  k << "9";
  size_t pages = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  EXPECT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(marked));
  EXPECT_EQ(rows[15], optionTwo);
  EXPECT_EQ(rows[17], PadText(optionThree, 55) + "x");
  EXPECT_EQ(r.Rows(static_cast<int>(fromProblems))[11], "       (present setting:  words from the problem file)");
  EXPECT_EQ(r.Rows(static_cast<int>(fromProblems))[14], "       (present setting:  do not record problem words)");
  EXPECT_EQ(r.Rows(static_cast<int>(recording))[11], "       (present setting:  from page 1 to page 1)");
  EXPECT_EQ(r.Rows(static_cast<int>(recording))[14], "       (present setting:  do record problem words)");
  EXPECT_EQ(r.Rows(static_cast<int>(backToPages))[15], PadText(optionTwo, 55) + "x");
  EXPECT_EQ(r.Rows(static_cast<int>(pages))[11], "       (present setting:  from page 1 to page 1)");
  EXPECT_EQ(r.Rows(static_cast<int>(pages))[14], "       (present setting:  do not record problem words)");
  EXPECT_EQ(r.Count("tone 640"), 0);
  // Switching sources back and forth leaves the problem file's bytes as they were.
  EXPECT_EQ(ReadFileBytes(name + ".err"), problems);
}

// With one word in the problem file, every question asks that word.
TEST(ChoosePracticeSource, DrillsDrawFromTheOpenProblemFile) {
  // " 439" makes the problem file the source. Drill "1" is then answered "x" three times, and each
  // verdict shows the stored reading.
  std::string name = WriteDataSet(NumberedSet(20, 1), MakeTempDirectory());
  KeyScript k;
  k << " 439" << "1" << "x\r";
  std::vector<size_t> verdicts{k.Mark()};
  for (int i = 0; i < 2; ++i) {
    k << "a" << "x\r";
    verdicts.push_back(k.Mark());
  }
  k << "q 9";
  SessionResult r = RunSession(k.text, {name});
  EXPECT_EQ(r.exitCode, 0);
  for (size_t v : verdicts) {
    const VirtualScreen& s = r.screens[v];
    EXPECT_TRUE(HasText(s, 20, 40, GraphicsFont::Bitmap8, "from the list of \"problematic\" words."));
    // The one problem word, 101, is asked every time.
    EXPECT_TRUE(HasText(s, 106, 280, GraphicsFont::Stroked4, PadText("word101", 20)));
  }
  // The other two drills name the problem file their own way.
  const size_t verdict = 8;  // " 439", the drill's key, "x" and Return
  // Adjacent literals join into one key string; the verdict screen is at the same index as in
  // drill 1.
  SessionResult m = RunSession(" 439" "2x\rq 9", {name});
  EXPECT_TRUE(HasText(m.screens[verdict], 20, 40, GraphicsFont::Bitmap8, "list of \"problematic\" words."));
  SessionResult j = RunSession(" 439" "3x\rq 9", {name});
  EXPECT_TRUE(HasText(j.screens[verdict], 20, 40, GraphicsFont::Bitmap8, "list of \"problematic\" words."));
  // Drill 3 asks with the problem word's meaning, padded to 30.
  EXPECT_EQ(TextsAt(j.screens[verdict], 106, 155), std::vector<std::string>{PadText("meaning 101", 30)});
}

}  // namespace
