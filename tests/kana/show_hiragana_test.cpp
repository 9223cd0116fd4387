// Drawing a reading as hiragana: slots 36 pixels apart, the message where the
// conversion stops.
#include "kana/show_hiragana.h"

#include <gtest/gtest.h>

#include "common/program_state.h"
#include "control/startup.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"
#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// The same text the try-out screen shows; here it is compared as ShowHiragana writes it.
const std::string message = "The string cannot be converted into hiragana.";

class ShowHiraganaTest : public ::testing::Test {
 protected:
  // Loads a fixture data set with free memory set to 1 << 20 (1048576) and enters graphics mode in
  // the fixture colours, so the glyph table is filled before each ShowHiragana call.
  void SetUp() override {
    programState.dataSetName = WriteDataSet(FixtureDataSet{}, MakeTempDirectory());
    SetFreeMemoryOverride(1 << 20);
    LoadDataSet();
    programState.graphicBackground = fixtureBackground;
    programState.graphicColour = fixtureColour;
    SetGraphicColours();
  }
  // A member, so it is constructed with the fixture, before SetUp draws anything.
  ScopedHeadless headless{""};
  const std::vector<FixtureGlyph> glyphs = StandardGlyphs(40);
};

TEST_F(ShowHiraganaTest, SlotsStand36PixelsApart) {
  ShowHiragana("tookyoo", 100, 50);
  const VirtualScreen& s = Screen();
  const char* codes[] = {"to", "u", "ki", "xo", "u"};
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(LargeGlyphAt(s, glyphs, codes[k - 1], 100 + 36 * (k - 1), 50)) << k;
  // Five slots from x 100 end where a sixth would begin: 100 + 36 * 5 = 280.
  EXPECT_EQ(InkIn(s, 280, 0, 639, 479), 0);
  EXPECT_EQ(InkIn(s, 0, 0, 99, 479), 0);
  EXPECT_TRUE(s.texts.empty());
}

TEST_F(ShowHiraganaTest, StopsWithTheMessageUnderTheSlots) {
  ShowHiragana("hon desu", 100, 50);
  const VirtualScreen& s = Screen();
  // "hon desu" stops at 3, because an n before a space is not syllabic, so ho is the only glyph
  // drawn.
  EXPECT_TRUE(LargeGlyphAt(s, glyphs, "ho", 100, 50, 8));  // the message covers its lower half
  EXPECT_EQ(InkIn(s, 136, 50, 639, 69), 0);
  ASSERT_EQ(s.texts.size(), 1u);
  EXPECT_EQ(s.texts[0].x, 100);
  // The message stands 20 pixels below the slot top: 50 + 20 = 70.
  EXPECT_EQ(s.texts[0].y, 70);
  EXPECT_EQ(s.texts[0].font, GraphicsFont::Bitmap8);
  EXPECT_EQ(s.texts[0].text, message);
}

TEST_F(ShowHiraganaTest, BlankReadingWritesOnlyTheMessageInTheCurrentFont) {
  for (const char* reading : {"", "    ", "Tokyo"}) {
    ClearGraphicsScreen();
    SetGraphicsFont(GraphicsFont::Stroked4);
    ShowHiragana(reading, 146, 281);
    const VirtualScreen& s = Screen();
    EXPECT_EQ(InkIn(s, 0, 0, 639, 300), 0) << reading;
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].x, 146);
    // 281 + 20 = 301, the same offset as for a stopped reading.
    EXPECT_EQ(s.texts[0].y, 301);
    // The message keeps whatever font was set before the call.
    EXPECT_EQ(s.texts[0].font, GraphicsFont::Stroked4);
  }
}

TEST_F(ShowHiraganaTest, TwentyVowelsReachX684WithoutWrapping) {
  // Twenty slots start at x -300; slot 20 lands at -300 + 36 * 19 = 384, and slot 19 at -300 +
  // 648.
  ShowHiragana(std::string(20, 'a'), -300, 50);
  const VirtualScreen& s = Screen();
  EXPECT_TRUE(LargeGlyphAt(s, glyphs, "a", -300 + 684, 50));
  EXPECT_TRUE(LargeGlyphAt(s, glyphs, "a", -300 + 648, 50));
  EXPECT_EQ(InkIn(s, -300 + 720, 0, 639, 479), 0);
  // All slots stay on one row, so nothing is drawn below it.
  EXPECT_EQ(InkIn(s, 0, 84, 639, 479), 0);  // no second row
}

// A code that the table lacks ("x" and a space after a final "ky") draws the
// fall-back glyph in its slot.
TEST_F(ShowHiraganaTest, MissingCodeDrawsTheFallBackGlyph) {
  // "ky" converts to ki and "x"; the table has no "x" glyph, so that slot shows slot 0's glyph,
  // whose code is three spaces.
  ShowHiragana("ky", 0, 0);
  EXPECT_TRUE(LargeGlyphAt(Screen(), glyphs, "ki", 0, 0));
  EXPECT_TRUE(LargeGlyphAt(Screen(), glyphs, "   ", 36, 0));
}

}  // namespace
