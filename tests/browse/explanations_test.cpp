// The explanations viewer: 22 lines a page, forward by reading on, back by
// reading again from the start, the three footers, the beeps at the ends,
// and Esc ending the program from the title screen and from the menu.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/session.h"

namespace {

enum class Prompt { First, Middle, Last };

std::string Footer(int page, Prompt prompt) {
  std::string text = "  page " + std::to_string(page);
  switch (prompt) {
    case Prompt::First: return text + std::string(46, ' ') + "Press n(ext) or q(uit).";
    case Prompt::Middle: return text + std::string(34, ' ') + "Press n(ext), p(revious) or q(uit).";
    case Prompt::Last: return text + std::string(42, ' ') + "Press p(revious) or q(uit).";
  }
  return text;
}

std::string WriteExplanations(int lines) {
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  for (int n = 1; n <= lines; ++n) set.explanationLines.push_back("line " + std::to_string(n));
  return WriteDataSet(set, MakeTempDirectory());
}

// One page on the text screen: lines first to last of the file on rows 2 to
// 23, empty rows after them, and the footer on row 24.
void ExpectPage(const std::vector<std::string>& rows, int page, int first, int last, Prompt prompt) {
  EXPECT_EQ(rows[0], "");
  for (int row = 2; row <= 23; ++row) {
    int line = first + row - 2;
    std::string expected = line <= last ? "  line " + std::to_string(line) : "";
    EXPECT_EQ(rows[static_cast<size_t>(row - 1)], expected) << "page " << page << " row " << row;
  }
  EXPECT_EQ(rows[23], Footer(page, prompt));
  EXPECT_EQ(rows[24], "");
}

struct Shown {
  int page;
  int first;
  int last;
  Prompt prompt;
};

struct PagingCase {
  int lines;
  std::string keys;          // after page 1 is shown; "q" follows
  std::vector<Shown> shown;  // page 1, then the screen after each key
  int beeps;
};

class ExplanationPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ExplanationPaging, ShowsThePagesAndBeepsAtTheEnds) {
  const PagingCase& c = GetParam();
  std::string name = WriteExplanations(c.lines);
  SessionResult r = RunSession(" se" + c.keys + "q9", {name});
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(c.shown.size(), c.keys.size() + 1);
  for (size_t i = 0; i < c.shown.size(); ++i) {
    SCOPED_TRACE("screen after " + std::to_string(i) + " keys");
    const Shown& s = c.shown[i];
    ExpectPage(r.Rows(static_cast<int>(3 + i)), s.page, s.first, s.last, s.prompt);
  }
  EXPECT_EQ(r.Count("tone 640"), c.beeps);
  EXPECT_EQ(r.Rows(static_cast<int>(3 + c.keys.size() + 1))[22], "  9)   Quit the program");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExplanationPaging,
    ::testing::Values(
        // An empty file: 22 empty lines; "n" and "p" only beep.
        PagingCase{0, "np", {{1, 1, 0, Prompt::First}, {1, 1, 0, Prompt::First}, {1, 1, 0, Prompt::First}}, 2},
        // 22 lines fill page 1, which still offers "n"; "n" beeps at the end.
        PagingCase{22, "n", {{1, 1, 22, Prompt::First}, {1, 1, 22, Prompt::First}}, 1},
        // 30 lines: page 2 is lines 23 to 30 and 14 empty lines.
        PagingCase{30, "nnp",
                   {{1, 1, 22, Prompt::First}, {2, 23, 30, Prompt::Last}, {2, 23, 30, Prompt::Last},
                    {1, 1, 22, Prompt::First}},
                   1},
        PagingCase{44, "nn", {{1, 1, 22, Prompt::First}, {2, 23, 44, Prompt::Last}, {2, 23, 44, Prompt::Last}}, 1},
        // From page 3 back to page 2: lines 1 to 22 are read again and dropped.
        PagingCase{50, "nnpp",
                   {{1, 1, 22, Prompt::First},
                    {2, 23, 44, Prompt::Middle},
                    {3, 45, 50, Prompt::Last},
                    {2, 23, 44, Prompt::Middle},
                    {1, 1, 22, Prompt::First}},
                   0}));

TEST(Explanations, OtherKeysAreIgnoredWithoutABeep) {
  std::string name = WriteExplanations(50);
  SessionResult r = RunSession(" seNPQx\x01q9", {name});
  ASSERT_EQ(r.exitCode, 0);
  for (int i = 3; i <= 8; ++i) ExpectPage(r.Rows(i), 1, 1, 22, Prompt::First);
  EXPECT_EQ(r.Count("tone 640"), 0);
}

TEST(Explanations, LinesEndedByLineFeedAloneAndTheLastLineWithoutEnd) {
  std::string name = WriteExplanations(0);
  std::string text = "first\nsecond\r\nthird";
  WriteFileBytes(name + ".txt", std::vector<uint8_t>(text.begin(), text.end()));
  SessionResult r = RunSession(" seq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(3);
  EXPECT_EQ(rows[1], "  first");
  EXPECT_EQ(rows[2], "  second");
  EXPECT_EQ(rows[3], "  third");
  EXPECT_EQ(rows[4], "");
}

TEST(Explanations, TitleScreenERunsThemBeforeLoadingAndQStartsTheProgram) {
  std::string name = WriteExplanations(30);
  SessionResult r = RunSession("enq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  ExpectPage(r.Rows(1), 1, 1, 22, Prompt::First);
  ExpectPage(r.Rows(2), 2, 23, 30, Prompt::Last);
  EXPECT_EQ(r.Rows(3)[22], "  9)   Quit the program");
}

// Esc ends the run at once with status 0: nothing after it, nothing saved,
// and from the title screen nothing loaded.
TEST(Explanations, EscEndsTheProgramFromTheTitleScreenAndFromTheMenu) {
  std::string name = WriteExplanations(50);
  auto settings = ReadFileBytes(name + ".cfg");
  for (std::string keys : {"en\\e", " sen\\e"}) {
    SessionResult r = RunSession(keys, {name});
    EXPECT_EQ(r.exitCode, 0) << keys;
    ASSERT_GE(r.events.size(), 2u);
    EXPECT_EQ(r.events[r.events.size() - 2], "key 1b") << keys;
    EXPECT_EQ(r.events.back(), "exit 0") << keys;
    ExpectPage(r.Rows(), 2, 23, 44, Prompt::Middle);
    EXPECT_EQ(r.Count("mode graphics"), keys[0] == 'e' ? 0 : 1) << keys;
    EXPECT_EQ(ReadFileBytes(name + ".cfg"), settings);
  }
}

}  // namespace
