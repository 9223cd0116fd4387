// The glyph table: search, the hexadecimal codec and drawing at pixel level.
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"
#include "support/session.h"

namespace {

void LoadTable(const std::vector<std::pair<std::string, std::string>>& records) {
  programState.glyphTable.assign(glyphTableSlots, GlyphRecord{});
  for (size_t i = 0; i < records.size(); ++i) {
    programState.glyphTable[i].code.Assign(records[i].first);
    std::string digits = records[i].second;
    digits.resize(64, '0');
    programState.glyphTable[i].bitmap.Assign(digits + "\r\n");
  }
  programState.highestGlyph = static_cast<int16_t>(records.size() - 1);
  IndexGlyphCodes();
}

TEST(FindGlyph, SearchesSlotsOneToHighestExactly) {
  ScopedHeadless run("");
  LoadTable({{"ka ", ""}, {"ka ", ""}, {"KA ", ""}, {"ka ", ""}, {"", ""}, {"12 ", ""}, {"zz ", ""}});
  programState.highestGlyph = 5;  // slot 6 is above the table's end
  EXPECT_EQ(FindGlyph("ka "), 1);    // slot 0's own code is never a match; the lower slot wins
  EXPECT_EQ(FindGlyph("KA "), 2);
  EXPECT_EQ(FindGlyph("ka"), 0);     // length counts
  EXPECT_EQ(FindGlyph(""), 4);       // the empty code is searched like any other
  EXPECT_EQ(FindGlyph("   "), 0);    // three spaces: no search
  EXPECT_EQ(FindGlyph("12 "), 5);
  EXPECT_EQ(FindGlyph("zz "), 0);
}

// A full table: the search compares many slots at a time, and must still
// give the lowest slot that matches and look at no slot above highestGlyph.
TEST(FindGlyph, SearchesAFullTableInSlotOrder) {
  ScopedHeadless run("");
  std::vector<std::pair<std::string, std::string>> records;
  for (int i = 0; i <= 921; ++i) records.push_back({PadText(std::to_string(i), 3), ""});
  records[0].first = "   ";
  records[8].first = records[9].first = records[17].first = "dup";
  records[16].first = "dup";  // one block of eight before slot 17
  records[3].first = "ka";    // shorter than three characters
  records[900].first = "ka ";
  records[920].first = "top";
  LoadTable(records);
  struct Case {
    std::string code;
    int highest;
    int slot;
  };
  const Case cases[] = {
      {"dup", 921, 8},  {"1  ", 921, 1},   {"7  ", 921, 7},  {"15 ", 921, 15}, {"921", 921, 921},
      {"ka", 921, 3},   {"ka ", 921, 900}, {"k", 921, 0},    {"ka  ", 921, 0}, {"top", 921, 920},
      {"top", 919, 0},  {"921", 920, 0},   {"919", 919, 919}, {"18 ", 17, 0},  {"   ", 921, 0},
      {"0  ", 921, 0},
  };
  for (const Case& c : cases) {
    programState.highestGlyph = static_cast<int16_t>(c.highest);
    EXPECT_EQ(FindGlyph(c.code), c.slot) << "'" << c.code << "' up to " << c.highest;
  }
  // The search from slot 0 (the print files') finds slot 0's own code.
  programState.highestGlyph = 921;
  EXPECT_EQ(FindGlyphSlot("   ", 0), 0);
  EXPECT_EQ(FindGlyphSlot("dup", 9), 9);
  EXPECT_EQ(FindGlyphSlot("dup", 18), -1);
}

TEST(GlyphHex, DecodesColumnsTopDownAndTreatsOtherCharactersAsZero) {
  GlyphBitmap b = DecodeGlyphHex("F000" "000F" "8000" "ffff" "A");
  for (int r = 1; r <= 16; ++r) {
    EXPECT_EQ(b.At(1, r), r <= 4) << r;
    EXPECT_EQ(b.At(2, r), r >= 13) << r;
    EXPECT_EQ(b.At(3, r), r == 1) << r;
    EXPECT_FALSE(b.At(4, r)) << r;  // lower-case digits count as 0
    EXPECT_EQ(b.At(5, r), r == 1 || r == 3) << r;
    EXPECT_FALSE(b.At(16, r));      // missing digits are 0
  }
}

TEST(GlyphHex, EncodesCapitalsWithCrLfAndRoundTrips) {
  EXPECT_EQ(EncodeGlyphHex(GlyphBitmap{}), std::string(64, '0') + "\r\n");
  std::string digits = "0123456789ABCDEF0123456789ABCDEFFEDCBA9876543210FEDCBA9876543210";
  EXPECT_EQ(EncodeGlyphHex(DecodeGlyphHex(digits)), digits + "\r\n");
  EXPECT_EQ(EncodeGlyphHex(DecodeGlyphHex("x1g")), "0100" + std::string(60, '0') + "\r\n");
}

TEST(DrawGlyph, LargeAndSmallPutTheirDotsWhereExpected) {
  ScopedHeadless run("");
  LoadTable({{"   ", ""}, {"ka ", "8000"}});
  programState.graphicColour = 14;
  EnterGraphicsMode();
  DrawGlyphLarge("ka ", 100, 50);
  for (auto [x, y] : {std::pair{102, 52}, {102, 53}, {103, 52}, {103, 53}}) EXPECT_EQ(GetPixel(x, y), 14);
  EXPECT_EQ(GetPixel(104, 52), 0);
  EXPECT_EQ(GetPixel(102, 54), 0);
  DrawGlyphSmall("ka ", 200, 50);
  EXPECT_EQ(GetPixel(201, 51), 14);
  EXPECT_EQ(GetPixel(202, 51), 0);
  EXPECT_EQ(GetPixel(201, 52), 0);
}

TEST(DrawGlyph, UnknownAndBlankCodesDrawSlotZero) {
  ScopedHeadless run("");
  LoadTable({{"   ", "FFFF"}, {"ka ", "0001"}});
  programState.graphicColour = 2;
  EnterGraphicsMode();
  DrawGlyphSmall("no ", 0, 0);
  DrawGlyphSmall("   ", 20, 0);
  for (int x : {1, 21})
    for (int r = 1; r <= 16; ++r) EXPECT_EQ(GetPixel(x, r), 2);
  EXPECT_EQ(GetPixel(2, 1), 0);
}

TEST(SetGraphicColours, EntersGraphicsModeInTheSetColours) {
  ScopedHeadless run("");
  programState.graphicBackground = 1;
  programState.graphicColour = 14;
  SetGraphicColours();
  EXPECT_TRUE(InGraphicsMode());
  EXPECT_EQ(GetPixel(0, 0), 1);
  EXPECT_EQ(GetPixel(639, 479), 1);
  EXPECT_EQ(DrawColour(), 14);
  EXPECT_EQ(Screen().font, GraphicsFont::Bitmap8);
}

}  // namespace
