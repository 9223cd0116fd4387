// The Japanese-word drill: see the meaning, type the Japanese in romaji.
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// The text the drill writes when a typed answer has no hiragana conversion; the capitals check
// below expects it at (106, 226), in place of the glyphs.
const std::string message = "The string cannot be converted into hiragana.";

// With convert setting 'y', three answers are given in one session: the reading, the reading in
// capitals, and a shortened reading. Each "a" goes on to the next question, "q" ends the drill and
// shows the report, and " 9" leaves it and quits.
TEST(JapaneseWordDrill, TypedAnswerInHiraganaThenVerdict) {
  std::string name = WriteDataSet(SameWordSet(Taberu(), 'y'), MakeTempDirectory());
  KeyScript k;
  k << " 3";
  // A mark taken before the answer is typed is the question screen itself. A mark taken after a
  // Return is the verdict screen.
  size_t first = k.Mark();
  k << "taberu\r";
  size_t right = k.Mark();
  k << "a" << "TABERU\r";
  size_t capitals = k.Mark();
  k << "a" << "tabe\r";
  size_t wrong = k.Mark();
  k << "q";
  size_t report = k.Mark();
  k << " 9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);

  const VirtualScreen& asked = r.screens[first];
  EXPECT_TRUE(HasText(asked, 20, 20, GraphicsFont::Bitmap8,
                      "Give the Japanese equivalent of the following word or expression from the"));
  EXPECT_TRUE(HasText(asked, 20, 40, GraphicsFont::Bitmap8, "currently chosen pages."));
  EXPECT_TRUE(HasText(asked, 20, 60, GraphicsFont::Bitmap8,
                      "Corrections can be made using the Backspace key.  Press Return to finish."));
  EXPECT_TRUE(HasText(asked, 20, 80, GraphicsFont::Bitmap8, "( No. 1 )"));
  // The meaning's first 30 characters, without the line end of its field.
  EXPECT_EQ(TextsAt(asked, 106, 155), std::vector<std::string>{PadText("to eat, to drink", 30)});
  EXPECT_EQ(asked.texts.back().font, GraphicsFont::Stroked4);
  // The question shows only the meaning: nothing but background lies below y 190, so the word's
  // glyphs first appear with the verdict.
  EXPECT_EQ(InkIn(asked, 100, 190, 639, 479), 0);  // no glyphs of the word

  const VirtualScreen& ok = r.screens[right];
  // Large glyphs are 36 pixels apart: "ta" at 106, "be" at 142, "ru" at 178. The typed romaji is
  // replaced by its hiragana in the input row at y 206, so from 178 + 36 = 214 onward the row is
  // empty.
  EXPECT_TRUE(LargeGlyphAt(ok, glyphs, "ta", 106, 206));
  EXPECT_TRUE(LargeGlyphAt(ok, glyphs, "ru", 178, 206));
  EXPECT_EQ(InkIn(ok, 214, 206, 606, 250), 0);  // the romaji is gone
  EXPECT_TRUE(HasText(ok, 106, 255, GraphicsFont::Bitmap8, "is correct."));
  // The reading row is "=" followed by the word's eight glyph slots at x = 110 + 36 * j: slot 1 at
  // 146, slot 8 at 398. Each blank slot must show the glyph of the code "   ".
  EXPECT_EQ(TextsAt(ok, 106, 280), std::vector<std::string>{"="});
  const char* codes[8] = {"ta", "be", "ru", "   ", "   ", "   ", "   ", "   "};
  for (int j = 1; j <= 8; ++j) EXPECT_TRUE(LargeGlyphAt(ok, glyphs, codes[j - 1], 110 + 36 * j, 280)) << j;

  // Capitals convert by no rule, yet the judge ignores case.
  const VirtualScreen& caps = r.screens[capitals];
  // "TABERU" has no conversion, so the message is written instead of glyphs, yet the answer is
  // still judged correct.
  EXPECT_TRUE(HasText(caps, 106, 226, GraphicsFont::Bitmap8, message));
  EXPECT_TRUE(HasText(caps, 106, 255, GraphicsFont::Bitmap8, "is correct."));

  // A wrong answer is shown in hiragana too; the word's glyphs are not.
  const VirtualScreen& bad = r.screens[wrong];
  // "tabe" converts to two glyphs, so the row is empty from 142 + 36 = 178.
  EXPECT_TRUE(LargeGlyphAt(bad, glyphs, "ta", 106, 206));
  EXPECT_TRUE(LargeGlyphAt(bad, glyphs, "be", 142, 206));
  EXPECT_EQ(InkIn(bad, 178, 206, 606, 250), 0);
  EXPECT_TRUE(HasText(bad, 106, 255, GraphicsFont::Bitmap8, "is (probably) wrong. The word/expression is"));
  // After a wrong answer, the stored romaji reading is written as text padded to 20, and no glyph
  // row is drawn below it.
  EXPECT_EQ(TextsAt(bad, 106, 280), std::vector<std::string>{PadText("taberu", 20)});
  EXPECT_EQ(InkIn(bad, 106, 330, 639, 385), 0);
  // The tone is counted over the whole session; only the one wrong answer sounds it.
  EXPECT_EQ(r.Count("tone 640"), 1);

  auto rows = r.Rows(static_cast<int>(report));
  // 2 correct of 3 is 66.7 %, shown as 67.
  EXPECT_EQ(rows[3], "  You attempted 3 question(s), of which 2 was/were correct.");
  EXPECT_EQ(rows[4], "  That means you got (about) 67 % right.");
}

// With 'n' or 'x', the typed "taberu" stays romaji: the input row has ink but no "ta" glyph. The
// verdict's reading row at 146 still shows glyphs.
TEST(JapaneseWordDrill, OnlyYConvertsTheTypedAnswer) {
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);
  for (char convert : {'n', 'x'}) {
    std::string name = WriteDataSet(SameWordSet(Taberu(), convert), MakeTempDirectory());
    KeyScript k;
    k << " 3" << "taberu\r";
    size_t ok = k.Mark();
    k << "q 9";
    SessionResult r = RunSession(k.text, {name});
    const VirtualScreen& s = r.screens[ok];
    EXPECT_FALSE(LargeGlyphAt(s, glyphs, "ta", 106, 206)) << convert;
    EXPECT_GT(InkIn(s, 106, 208, 506, 247), 0) << convert;
    EXPECT_TRUE(HasText(s, 106, 255, GraphicsFont::Bitmap8, "is correct.")) << convert;
    EXPECT_TRUE(LargeGlyphAt(s, glyphs, "ta", 146, 280)) << convert;
  }
}

// The reading is the list "kirei, utsukushii". Either item or the whole list is accepted, but a
// bare Return is not, giving 3 of 4.
TEST(JapaneseWordDrill, AnyListedReadingIsAccepted) {
  FixtureWord pretty{{"ki", "re", "i", "", "", "", "", ""}, "kirei, utsukushii", "pretty"};
  std::string name = WriteDataSet(SameWordSet(pretty, 'n'), MakeTempDirectory());
  KeyScript k;
  k << " 3" << "kirei\r" << "a" << "utsukushii\r" << "a" << "kirei, utsukushii\r" << "a" << "\r";
  size_t empty = k.Mark();
  k << "q";
  size_t report = k.Mark();
  k << " 9";
  SessionResult r = RunSession(k.text, {name});
  EXPECT_TRUE(HasText(r.screens[empty], 106, 255, GraphicsFont::Bitmap8, "is (probably) wrong. The word/expression is"));
  EXPECT_EQ(r.Rows(static_cast<int>(report))[3], "  You attempted 4 question(s), of which 3 was/were correct.");
}

}  // namespace
