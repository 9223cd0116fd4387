// The kana and kanji viewer: the kana charts by record number, the kanji
// screens with their row and column numbers, the size chosen by the last
// key, the beeps at the ends and drawing cut short by a key typed ahead.
#include <gtest/gtest.h>

#include <set>

#include "browse/kana_kanji.h"
#include "browse_helpers.h"
#include "platform/platform.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

using namespace browse_test;

FixtureDataSet GlyphSet(std::vector<FixtureGlyph> glyphs) {
  FixtureDataSet set;
  set.glyphs = std::move(glyphs);
  set.words.push_back(NumberedWord(1));
  return set;
}

std::string RightAligned3(int n) {
  std::string text = std::to_string(n);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

// The kanji drawn in cell j of a kanji screen, small or large.
int SmallKanji(const VirtualScreen& s, int j) {
  return DrawnRecord(s, 86 + 56 * ((j - 1) % 10), 53 + 50 * ((j - 1) / 10));
}
int LargeKanji(const VirtualScreen& s, int j) {
  return DrawnRecord(s, 78 + 56 * ((j - 1) % 10), 45 + 50 * ((j - 1) / 10), 2);
}

// The kana number shown in each cell of the chart, from the chart's table.
const std::vector<int>& KanaInCell() {
  static const std::vector<int> cells = [] {
    std::vector<int> c(121, 0);
    const int rows[12][10] = {
        {1, 2, 3, 4, 5, 0, 0, 0, 0, 0},           {6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
        {16, 17, 18, 19, 20, 21, 22, 23, 24, 25}, {26, 27, 28, 29, 30, 31, 32, 33, 34, 35},
        {36, 37, 38, 39, 40, 0, 0, 0, 0, 0},      {41, 42, 43, 44, 45, 46, 47, 48, 49, 50},
        {0, 0, 0, 0, 0, 51, 52, 53, 54, 55},      {56, 57, 58, 59, 60, 0, 0, 0, 0, 0},
        {61, 0, 62, 0, 63, 0, 0, 0, 0, 0},        {64, 65, 66, 67, 68, 0, 0, 0, 0, 0},
        {69, 0, 0, 0, 70, 0, 0, 0, 0, 0},         {71, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (int r = 0; r < 12; ++r)
      for (int col = 0; col < 10; ++col) c[static_cast<size_t>(r * 10 + col + 1)] = rows[r][col];
    return c;
  }();
  return cells;
}

// Every cell of a kana chart: the record of its kana, or blank.
void ExpectKanaChart(const VirtualScreen& s, int offset, int highestGlyph) {
  for (int cell = 1; cell <= 120; ++cell) {
    int x = 20 + 64 * ((cell - 1) % 10);
    int y = 45 + 35 * ((cell - 1) / 10);
    int kana = KanaInCell()[static_cast<size_t>(cell)];
    if (kana == 0) {
      EXPECT_TRUE(Blank(s, x + 1, y + 1, x + 16, y + 16)) << "cell " << cell;
    } else {
      int record = kana + offset <= highestGlyph ? kana + offset : 0;
      EXPECT_EQ(DrawnRecord(s, x, y), record) << "kana " << kana;
    }
  }
}

TEST(KanaAndKanji, KanaChartsTakeTheirGlyphsByRecordInTheGrid) {
  std::string name = WriteDataSet(GlyphSet(StandardGlyphs(10)), MakeTempDirectory());
  SessionResult r = RunSession(" skpnq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  const VirtualScreen& hiragana = r.screens[3];
  EXPECT_EQ(TextAt(hiragana, 20, 20), "HIRAGANA:");
  EXPECT_EQ(TextAt(hiragana, 440, 455), "Press n(ext) or q(uit).");
  ExpectKanaChart(hiragana, 0, 1000);
  // "p" on the first screen beeps and draws it again.
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.screens[4].frame, hiragana.frame);
  const VirtualScreen& katakana = r.screens[5];
  EXPECT_EQ(TextAt(katakana, 20, 20), "KATAKANA:");
  EXPECT_EQ(TextAt(katakana, 344, 455), "Press n(ext), p(revious) or q(uit).");
  ExpectKanaChart(katakana, 75, 1000);
  EXPECT_FALSE(r.screens[6].graphicsMode);
}

// A glyph file of 100 records holds katakana 1 to 24 only: the others are
// drawn as record 0, and its last code, a katakana, is no kanji number.
TEST(KanaAndKanji, KanaAboveTheLoadedRecordsAreDrawnAsRecordZero) {
  std::vector<FixtureGlyph> glyphs = StandardGlyphs(0);
  glyphs.resize(100);
  std::string name = WriteDataSet(GlyphSet(glyphs), MakeTempDirectory());
  SessionResult r = RunSession(" sknnnq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  ExpectKanaChart(r.screens[4], 75, 99);
  EXPECT_EQ(TextAt(r.screens[5], 20, 20), "KANJI:");
  EXPECT_EQ(TextAt(r.screens[5], 408, 455), "Press p(revious) or q(uit).");
  EXPECT_EQ(r.Count("tone 640"), 1);
}

struct LastScreenCase {
  int kanji;  // the last glyph record is this kanji; 0: the glyph file ends in a mark
  int lastScreen;
};

class LastKanjiScreen : public ::testing::TestWithParam<LastScreenCase> {};

TEST_P(LastKanjiScreen, FollowsTheLastGlyphCode) {
  const LastScreenCase& c = GetParam();
  std::string name = WriteDataSet(GlyphSet(StandardGlyphs(c.kanji)), MakeTempDirectory());
  std::string forward(static_cast<size_t>(c.lastScreen), 'n');  // one "n" too many
  SessionResult r = RunSession(" sk" + forward + "q9", {name});
  ASSERT_EQ(r.exitCode, 0);
  size_t last = 3 + static_cast<size_t>(c.lastScreen) - 1;
  const VirtualScreen& s = r.screens[last];
  EXPECT_EQ(TextAt(s, 408, 455), "Press p(revious) or q(uit).");
  EXPECT_EQ(TextAt(s, 20, 59), RightAligned3((c.lastScreen - 3) * 80));
  EXPECT_EQ(TextAt(r.screens[last - 1], 344, 455), "Press n(ext), p(revious) or q(uit).");
  // The "n" beyond the last screen beeps and draws the same screen again.
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.screens[last + 1].frame, s.frame);
  // The cells after the highest kanji show record 0.
  int first = (c.lastScreen - 3) * 80;
  for (int j = 1; j <= 80; ++j) {
    int n = first + j;
    EXPECT_EQ(SmallKanji(s, j), n <= c.kanji ? kanjiBase + n : 0) << n;
  }
}

// 95 is stored with a trailing blank; 512 fills screen 9 up to its 32nd cell.
INSTANTIATE_TEST_SUITE_P(Kanji, LastKanjiScreen,
                         ::testing::Values(LastScreenCase{0, 3}, LastScreenCase{80, 3}, LastScreenCase{81, 4},
                                           LastScreenCase{95, 4}, LastScreenCase{512, 9}));

TEST(KanaAndKanji, RowNumbersAreRightAlignedInThreeCharacters) {
  std::string name = WriteDataSet(GlyphSet(StandardGlyphs(160)), MakeTempDirectory());
  SessionResult r = RunSession(" sknnnq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  const VirtualScreen& third = r.screens[5];
  const VirtualScreen& fourth = r.screens[6];
  EXPECT_EQ(TextAt(third, 20, 20), "KANJI:");
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(TextAt(third, 92 + 56 * (m - 1), 20), std::to_string(m));
  EXPECT_EQ(TextAt(third, 591, 20), "10");
  const char* rowsOfThird[] = {"  0", " 10", " 20", " 30", " 40", " 50", " 60", " 70"};
  const char* rowsOfFourth[] = {" 80", " 90", "100", "110", "120", "130", "140", "150"};
  for (int k = 0; k <= 7; ++k) {
    EXPECT_EQ(TextAt(third, 20, 59 + 50 * k), rowsOfThird[k]);
    EXPECT_EQ(TextAt(fourth, 20, 59 + 50 * k), rowsOfFourth[k]);
  }
  // A kanji's number is its row number plus its column number.
  EXPECT_EQ(SmallKanji(fourth, 23), kanjiBase + 103);
}

// "N" and "P" draw the kanji large; any other key draws them small.
TEST(KanaAndKanji, TheLastKeyChoosesTheSize) {
  std::string name = WriteDataSet(GlyphSet(StandardGlyphs(95)), MakeTempDirectory());
  SessionResult r = RunSession(" sknN NNpPppQq9", {name});
  ASSERT_EQ(r.exitCode, 0);
  struct Expect {
    size_t wait;
    int firstKanji;
    bool large;
  };
  for (Expect e : {Expect{5, 1, true}, Expect{6, 1, false}, Expect{7, 81, true}, Expect{8, 81, true},
                   Expect{9, 1, false}}) {
    const VirtualScreen& s = r.screens[e.wait];
    for (int j : {1, 15, 80}) {
      int n = e.firstKanji + j - 1;
      int record = n <= 95 ? kanjiBase + n : 0;
      if (e.large) {
        EXPECT_EQ(LargeKanji(s, j), record) << "wait " << e.wait << " cell " << j;
      } else {
        EXPECT_EQ(SmallKanji(s, j), record) << "wait " << e.wait << " cell " << j;
        EXPECT_EQ(LargeKanji(s, j), -1) << "wait " << e.wait << " cell " << j;
      }
    }
  }
  EXPECT_EQ(TextAt(r.screens[10], 20, 20), "KATAKANA:");  // "P" from the first kanji screen
  for (size_t wait : {11u, 12u, 13u}) EXPECT_EQ(TextAt(r.screens[wait], 20, 20), "HIRAGANA:") << wait;
  EXPECT_EQ(r.Count("tone 640"), 2);  // "N" on the last screen, "p" on the first
  EXPECT_FALSE(r.screens[14].graphicsMode);
}

// A key typed ahead stops the drawing after the glyph in hand and is read at once.
TEST(KanaAndKanji, KeysTypedAheadCutTheDrawingShort) {
  ScopedHeadless headless("\\+nn\\+x");
  LoadFixture(GlyphSet(StandardGlyphs(95)));
  PollRecorder recorder(headless.FrontEnd());
  SetFrontEnd(&recorder);
  EXPECT_THROW(ShowKanaAndKanji(), ProgramEnd);  // waits on kanji screen 3 for a key the script lacks
  ASSERT_EQ(recorder.atPolls.size(), 2u);
  const VirtualScreen& hiragana = recorder.atPolls[0];
  EXPECT_EQ(TextAt(hiragana, 20, 20), "HIRAGANA:");
  EXPECT_EQ(DrawnRecord(hiragana, 20, 45), 1);
  EXPECT_TRUE(Blank(hiragana, 84, 45, 639, 450));
  const VirtualScreen& kanji = recorder.atPolls[1];
  EXPECT_EQ(SmallKanji(kanji, 1), kanjiBase + 1);
  EXPECT_EQ(SmallKanji(kanji, 2), -1);
  // "x" then drew the kanji screen again, whole.
  EXPECT_EQ(SmallKanji(Screen(), 80), kanjiBase + 80);
  EXPECT_EQ(headless.Count("key 78"), 1);
}

}  // namespace
