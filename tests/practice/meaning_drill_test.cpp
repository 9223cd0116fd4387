// The meaning drill: see the Japanese, type the English; judged by MatchMeaning.
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// After a correct answer that differs from the stored meaning, this line is written at (200, 255):
// "In full:" and the meaning padded to 30.
const std::string inFull = "In full:  " + PadText("to eat, to drink", 30);

// Three answers: one item of the meaning, the whole meaning as stored, and "eat", which matches no
// item.
TEST(MeaningDrill, VerdictsInFullLineAndReport) {
  std::string name = WriteDataSet(SameWordSet(Taberu(), 'n'), MakeTempDirectory());
  KeyScript k;
  k << " 2";
  // The mark before the answer is the question screen.
  size_t first = k.Mark();
  k << "to eat\r";
  size_t oneItem = k.Mark();
  k << "a" << "to eat, to drink\r";
  size_t whole = k.Mark();
  k << "a" << "eat\r";
  size_t wrong = k.Mark();
  k << "q";
  size_t report = k.Mark();
  k << " 9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);

  const VirtualScreen& asked = r.screens[first];
  EXPECT_TRUE(HasText(asked, 20, 20, GraphicsFont::Bitmap8,
                      "Give the English equivalent of the following word or expression from the"));
  EXPECT_TRUE(HasText(asked, 20, 40, GraphicsFont::Bitmap8, "currently chosen pages."));
  EXPECT_TRUE(HasText(asked, 20, 60, GraphicsFont::Bitmap8,
                      "Corrections can be made using the Backspace key. Press Return to finish."));
  EXPECT_TRUE(HasText(asked, 20, 80, GraphicsFont::Bitmap8, "( No. 1 )"));
  // The reading is drawn as large glyphs at y 155, 36 pixels apart. Slot 1 is at 106, slot 3 at
  // 178, and slot 8 at 106 + 7 * 36 = 358, which is blank.
  EXPECT_TRUE(LargeGlyphAt(asked, glyphs, "ta", 106, 155));
  EXPECT_TRUE(LargeGlyphAt(asked, glyphs, "ru", 178, 155));
  EXPECT_TRUE(LargeGlyphAt(asked, glyphs, "   ", 358, 155));

  const VirtualScreen& ok = r.screens[oneItem];
  // The typed answer stays in the stroked font at (106, 208) beside the verdict.
  EXPECT_TRUE(HasText(ok, 106, 208, GraphicsFont::Stroked4, "to eat"));
  EXPECT_TRUE(HasText(ok, 106, 255, GraphicsFont::Bitmap8, "is correct."));
  EXPECT_TRUE(HasText(ok, 200, 255, GraphicsFont::Bitmap8, inFull));
  // With convert 'n', the reading follows "= " as romaji text padded to 20.
  EXPECT_TRUE(HasText(ok, 106, 280, GraphicsFont::Stroked4, "= " + PadText("taberu", 20)));
  EXPECT_TRUE(HasText(ok, 20, 390, GraphicsFont::Bitmap8, "Press q to quit, or any other key to continue."));

  // The answer equals the stored meaning, so nothing is written at (200, 255).
  EXPECT_TRUE(HasText(r.screens[whole], 106, 255, GraphicsFont::Bitmap8, "is correct."));
  EXPECT_TRUE(TextsAt(r.screens[whole], 200, 255).empty());

  const VirtualScreen& bad = r.screens[wrong];
  // A wrong verdict puts the whole meaning, padded to 30, on the row where a correct one puts the
  // reading.
  EXPECT_TRUE(HasText(bad, 106, 255, GraphicsFont::Bitmap8, "is (probably) wrong. The meaning is"));
  EXPECT_TRUE(HasText(bad, 106, 280, GraphicsFont::Stroked4, PadText("to eat, to drink", 30)));
  // Only "eat" sounds the tone.
  EXPECT_EQ(r.Count("tone 640"), 1);

  auto rows = r.Rows(static_cast<int>(report));
  EXPECT_EQ(rows[3], "  You attempted 3 question(s), of which 2 was/were correct.");
  EXPECT_EQ(rows[4], "  That means you got (about) 67 % right.");
}

// Unlike the other drills, any setting but 'n' shows the reading in hiragana;
// the whole meaning typed in capitals is accepted and still shows it in full.
TEST(MeaningDrill, HiraganaUnlessNAndInFullForOtherCase) {
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);
  // For 'y' and 'x' the row at y 280 holds only "= " as text. The reading follows as glyphs from x
  // 146, one pixel lower at y 281.
  for (char convert : {'y', 'x'}) {
    std::string name = WriteDataSet(SameWordSet(Taberu(), convert), MakeTempDirectory());
    KeyScript k;
    // Capitals differ from the stored text, so the in-full line is still written although the
    // answer is correct.
    k << " 2" << "TO EAT, TO DRINK\r";
    size_t ok = k.Mark();
    k << "q 9";
    SessionResult r = RunSession(k.text, {name});
    const VirtualScreen& s = r.screens[ok];
    EXPECT_TRUE(HasText(s, 200, 255, GraphicsFont::Bitmap8, inFull)) << convert;
    EXPECT_EQ(TextsAt(s, 106, 280), std::vector<std::string>{"= "}) << convert;
    EXPECT_TRUE(LargeGlyphAt(s, glyphs, "ta", 146, 281)) << convert;
    EXPECT_TRUE(LargeGlyphAt(s, glyphs, "be", 182, 281)) << convert;
    EXPECT_TRUE(LargeGlyphAt(s, glyphs, "ru", 218, 281)) << convert;
  }
}

// "hon desu" has no conversion. The message is drawn at (146, 301) below the glyph row, so only
// dot rows 1 to 8 of "ho" are compared: 281 + 2 * 8 + 1 = 298 is the last pixel row checked.
TEST(MeaningDrill, UnconvertibleReadingWritesTheMessageInTheStrokedFont) {
  FixtureWord book{{"ho", "n", "", "", "", "", "", ""}, "hon desu", "it is a book"};
  std::string name = WriteDataSet(SameWordSet(book, 'y'), MakeTempDirectory());
  KeyScript k;
  k << " 2" << "it is a book\r";
  size_t ok = k.Mark();
  k << "q 9";
  SessionResult r = RunSession(k.text, {name});
  const VirtualScreen& s = r.screens[ok];
  EXPECT_TRUE(HasText(s, 146, 301, GraphicsFont::Stroked4, "The string cannot be converted into hiragana."));
  EXPECT_TRUE(LargeGlyphAt(s, StandardGlyphs(40), "ho", 146, 281, 8));
  // The answer was typed exactly as stored, so there is no in-full line.
  EXPECT_TRUE(TextsAt(s, 200, 255).empty());
}

}  // namespace
