// The unlisted try-out screen of the romaji conversion (main-menu key x).
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// Compared whole with the text found at (126, 135) after a refused or empty entry.
const std::string message = "The string cannot be converted into hiragana.";

TEST(ConversionTryout, ShowsTheHiraganaOfWhatIsTyped) {
  std::string name = WriteDataSet(FixtureDataSet{}, MakeTempDirectory());
  KeyScript k;
  k << " x";
  // Mark gives the index into r.screens of the screen as it stands once the keys before it are
  // taken, so `empty` is the try-out screen before anything is typed.
  size_t empty = k.Mark();
  k << "tookyoo\r";
  size_t converted = k.Mark();
  // The capital T of Tokyo stops the strict conversion at its first character, so this entry is
  // refused.
  k << "a" << "Tokyo\r";
  size_t refused = k.Mark();
  k << "Q";
  size_t newPass = k.Mark();
  k << "\r";
  size_t blank = k.Mark();
  k << "q";
  size_t menu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  // The fixture glyphs, which LargeGlyphAt matches against the pixels drawn on a screen.
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);

  const VirtualScreen& start = r.screens[empty];
  ASSERT_TRUE(start.graphicsMode);
  ASSERT_EQ(start.texts.size(), 3u);
  EXPECT_TRUE(HasText(start, 20, 20, GraphicsFont::Bitmap8, "[ Undocumented Feature 1 ]"));
  EXPECT_TRUE(HasText(start, 20, 70, GraphicsFont::Bitmap8, "Roomaji:"));
  EXPECT_TRUE(HasText(start, 20, 130, GraphicsFont::Bitmap8, "Hiragana:"));

  const VirtualScreen& ok = r.screens[converted];
  EXPECT_TRUE(HasText(ok, 126, 55, GraphicsFont::Stroked4, "tookyoo"));
  // "tookyoo" converts to to u ki xo u, and slot k stands at x 126 + 36(k-1); for example, ki in
  // slot 3 stands at 198.
  const char* codes[] = {"to", "u", "ki", "xo", "u"};
  for (int slot = 1; slot <= 5; ++slot)
    EXPECT_TRUE(LargeGlyphAt(ok, glyphs, codes[slot - 1], 126 + 36 * (slot - 1), 115)) << slot;
  EXPECT_TRUE(TextsAt(ok, 126, 135).empty());

  const VirtualScreen& bad = r.screens[refused];
  EXPECT_EQ(TextsAt(bad, 126, 135), std::vector<std::string>{message});
  // After a refusal the glyph row holds no ink from x 126 to the right edge, so no glyph of the
  // earlier word is left.
  EXPECT_EQ(InkIn(bad, 126, 115, 639, 134), 0);

  // A capital Q starts a new pass on a cleared screen.
  EXPECT_EQ(r.screens[newPass].texts.size(), 3u);
  // After Q only the three labels remain: there is no ink right of x 100 and below y 40.
  EXPECT_EQ(InkIn(r.screens[newPass], 100, 40, 639, 479), 0);
  // An empty entry is refused like Tokyo, since the empty reading stops the conversion at once.
  EXPECT_EQ(TextsAt(r.screens[blank], 126, 135), std::vector<std::string>{message});

  // q leaves graphics mode for the text main menu, whose fifth row holds its first item.
  EXPECT_FALSE(r.screens[menu].graphicsMode);
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[4], "  1)   Reading Japanese");
}

}  // namespace
