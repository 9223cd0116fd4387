// The reading drill: read the Japanese, type the romaji; judged exactly.
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// The row at y 60 of the question screen, under the heading's two lines.
const std::string correctionsLine = "Corrections can be made using the Backspace key. Press Return to finish.";

TEST(ReadingDrill, VerdictsHeaderGlyphsAndReport) {
  // With 'y', a right answer is converted into hiragana glyphs.
  FixtureDataSet set = SameWordSet(Taberu(), 'y');
  std::string name = WriteDataSet(set, MakeTempDirectory());
  KeyScript k;
  k << " 1";
  size_t first = k.Mark();
  k << "taberu\r";
  size_t right = k.Mark();
  k << "a" << "Taberu\r";
  size_t wrongCase = k.Mark();
  // Q is a capital, so unlike q it does not end the drill; it only moves on to the next question.
  k << "Q" << " taberu\r";
  size_t leadingSpace = k.Mark();
  k << "a" << "\r";
  size_t empty = k.Mark();
  // Trailing spaces are ignored, while the leading space above makes the answer wrong.
  k << "a" << "taberu    \r";
  size_t trailingSpaces = k.Mark();
  k << "q";
  size_t report = k.Mark();
  k << " 9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);

  const VirtualScreen& asked = r.screens[first];
  ASSERT_TRUE(asked.graphicsMode);
  EXPECT_EQ(TextsAt(asked, 20, 20),
            std::vector<std::string>{"Type in roomaji the reading of the following Japanese word or expression"});
  EXPECT_TRUE(HasText(asked, 20, 40, GraphicsFont::Bitmap8, "from the currently chosen pages."));
  EXPECT_TRUE(HasText(asked, 20, 60, GraphicsFont::Bitmap8, correctionsLine));
  EXPECT_TRUE(HasText(asked, 20, 80, GraphicsFont::Bitmap8, "( No. 1 )"));
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);
  const char* codes[8] = {"ta", "be", "ru", "   ", "   ", "   ", "   ", "   "};
  // Slot j lies at x = 70 + 36 * j: slots 1 to 3, at 106, 142 and 178, hold ta, be and ru, and
  // slots 4 to 8 hold blanks.
  for (int j = 1; j <= 8; ++j) EXPECT_TRUE(LargeGlyphAt(asked, glyphs, codes[j - 1], 70 + 36 * j, 155)) << j;

  // Right, with conversion: the typed romaji gives way to the hiragana.
  const VirtualScreen& ok = r.screens[right];
  EXPECT_TRUE(LargeGlyphAt(ok, glyphs, "ta", 106, 206));
  EXPECT_TRUE(LargeGlyphAt(ok, glyphs, "be", 142, 206));
  EXPECT_TRUE(LargeGlyphAt(ok, glyphs, "ru", 178, 206));
  // From x 214, which is slot 4, to the right edge no ink is left, so the echo of the typed romaji
  // is covered.
  EXPECT_EQ(InkIn(ok, 214, 206, 606, 254), 0);
  EXPECT_TRUE(HasText(ok, 106, 255, GraphicsFont::Bitmap8, "is correct."));
  // The meaning is padded to 30 characters after the "= ".
  EXPECT_TRUE(HasText(ok, 106, 280, GraphicsFont::Stroked4, "= " + PadText("to eat, to drink", 30)));
  EXPECT_TRUE(HasText(ok, 20, 390, GraphicsFont::Bitmap8, "Press q to quit, or any other key to continue."));
  EXPECT_TRUE(HasText(ok, 106, 208, GraphicsFont::Stroked4, "taberu"));  // the echo, before it was covered

  // Wrong: case counts; a capital Q goes on; the typed answer stays.
  const VirtualScreen& bad = r.screens[wrongCase];
  EXPECT_TRUE(HasText(bad, 20, 80, GraphicsFont::Bitmap8, "( No. 2 )"));
  EXPECT_TRUE(HasText(bad, 106, 255, GraphicsFont::Bitmap8, "is wrong. The correct reading is"));
  // The stored reading, padded to 20 characters, under the verdict line.
  EXPECT_TRUE(HasText(bad, 106, 280, GraphicsFont::Stroked4, PadText("taberu", 20)));
  // Ink remains over the echo at y 208 and no ta glyph is drawn, so a wrong answer is not
  // converted.
  EXPECT_GT(InkIn(bad, 106, 208, 506, 247), 0);
  EXPECT_FALSE(LargeGlyphAt(bad, glyphs, "ta", 106, 206));
  EXPECT_TRUE(HasText(r.screens[leadingSpace], 106, 255, GraphicsFont::Bitmap8, "is wrong. The correct reading is"));
  EXPECT_TRUE(HasText(r.screens[empty], 106, 255, GraphicsFont::Bitmap8, "is wrong. The correct reading is"));
  EXPECT_TRUE(HasText(r.screens[trailingSpaces], 106, 255, GraphicsFont::Bitmap8, "is correct."));
  EXPECT_TRUE(HasText(r.screens[trailingSpaces], 20, 80, GraphicsFont::Bitmap8, "( No. 5 )"));
  // One tone for each of the three wrong answers: wrong case, leading space and empty.
  EXPECT_EQ(r.Count("tone 640"), 3);

  auto rows = r.Rows(static_cast<int>(report));
  EXPECT_FALSE(r.screens[report].graphicsMode);
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "  REPORT:");
  EXPECT_EQ(rows[2], "");
  // Five questions, of which the first and the last are right; 2 / 5 gives 40 %.
  EXPECT_EQ(rows[3], "  You attempted 5 question(s), of which 2 was/were correct.");
  EXPECT_EQ(rows[4], "  That means you got (about) 40 % right.");
  EXPECT_EQ(rows[5], "");
  EXPECT_EQ(rows[6], "  Press any key to return to the main menu.");
  // The key after the report returns to the main menu, whose row 4 names this drill.
  EXPECT_EQ(r.Rows(static_cast<int>(report) + 1)[4], "  1)   Reading Japanese");
}

// Only 'y' converts: with 'n' or any other value the typed romaji stays.
TEST(ReadingDrill, OnlyYConvertsTheReading) {
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);
  // Both 'n' and the unexpected 'x' must leave the answer as it was typed.
  for (char convert : {'n', 'x'}) {
    std::string name = WriteDataSet(SameWordSet(Taberu(), convert), MakeTempDirectory());
    SessionResult r = RunSession(" 1taberu\rq 9", {name});
    // The ninth key of the script is the Return, so this screen is the verdict.
    const VirtualScreen& ok = r.screens[9];
    EXPECT_TRUE(HasText(ok, 106, 255, GraphicsFont::Bitmap8, "is correct.")) << convert;
    EXPECT_FALSE(LargeGlyphAt(ok, glyphs, "ta", 106, 206)) << convert;
    EXPECT_GT(InkIn(ok, 106, 208, 506, 247), 0) << convert;
  }
}

TEST(ReadingDrill, UnconvertibleReadingWritesTheMessageUnderItsGlyphs) {
  // Only the first two glyph codes are set, and the reading "hon desu" holds a space.
  FixtureWord book{{"ho", "n", "", "", "", "", "", ""}, "hon desu", "it is a book"};
  std::string name = WriteDataSet(SameWordSet(book, 'y'), MakeTempDirectory());
  SessionResult r = RunSession(" 1hon desu\rq 9", {name});
  // The eleventh key is the Return that ends "hon desu".
  const VirtualScreen& ok = r.screens[11];
  // The message at y + 20 is written over the lower half of slot 1.
  EXPECT_TRUE(LargeGlyphAt(ok, StandardGlyphs(40), "ho", 106, 206, 8));
  // Nothing is drawn from slot 2 at x 142 down to y 225, which is just above the message at y 226.
  EXPECT_EQ(InkIn(ok, 142, 206, 606, 225), 0);  // nothing after the stop
  EXPECT_TRUE(HasText(ok, 106, 226, GraphicsFont::Bitmap8, "The string cannot be converted into hiragana."));
  // The failed conversion does not change the verdict, because the typed text matched.
  EXPECT_TRUE(HasText(ok, 106, 255, GraphicsFont::Bitmap8, "is correct."));
  EXPECT_TRUE(HasText(ok, 106, 280, GraphicsFont::Stroked4, "= " + PadText("it is a book", 30)));
}

TEST(ReadingDrill, OneRightOfEightReportsThirteenPercent) {
  std::string name = WriteDataSet(SameWordSet(Taberu(), 'n'), MakeTempDirectory());
  KeyScript k;
  k << " 1" << "taberu\r";
  // Seven wrong answers, each followed by a to go on to the next question.
  for (int i = 0; i < 7; ++i) k << "a" << "x\r";
  k << "q";
  size_t report = k.Mark();
  k << " 9";
  SessionResult r = RunSession(k.text, {name});
  auto rows = r.Rows(static_cast<int>(report));
  EXPECT_EQ(rows[3], "  You attempted 8 question(s), of which 1 was/were correct.");
  // 1 / 8 is 12.5 %, which is shown as 13 and not cut down to 12.
  EXPECT_EQ(rows[4], "  That means you got (about) 13 % right.");
}

}  // namespace
