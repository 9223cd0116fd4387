/*
 * Checks the two bitmap fonts and the stroked font by the shapes they draw rather than by fixed
 * bytes. The bitmap tests go through kBitmapFonts, which turns Font8x8 and Font8x16 into vectors
 * of 8-bit rows, and they measure blanks, distinct glyphs, the symmetry of 'A', filled cells and
 * the PC symbols. The stroked tests read the segments of StrokedCharacter and the widths of
 * StrokedAdvance. They check that printable characters stay within a band from 0 to 39, share a
 * baseline and give line widths within set limits.
 */
#include "platform/fonts/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {
// Describes one bitmap font: a name for failure messages, the number of rows in each glyph, and a
// function that returns a glyph's rows as a vector.
struct BitmapFont {
  const char* name;
  size_t rows;
  std::vector<uint8_t> (*glyph)(uint8_t);
};

// Copies the fixed-size rows into a vector, so glyphs of both fonts compare and count the same
// way.
std::vector<uint8_t> Rows8(uint8_t c) {
  auto rows = Font8x8(c);
  return {rows.begin(), rows.end()};
}

std::vector<uint8_t> Rows16(uint8_t c) {
  auto rows = Font8x16(c);
  return {rows.begin(), rows.end()};
}

const BitmapFont kBitmapFonts[] = {{"8x8", 8, Rows8}, {"8x16", 16, Rows16}};

bool IsBlank(const std::vector<uint8_t>& rows) {
  return std::all_of(rows.begin(), rows.end(), [](uint8_t row) { return row == 0; });
}

// Counts the set pixels over all rows; a full 8x16 cell gives 128.
int Dots(const std::vector<uint8_t>& rows) {
  int dots = 0;
  for (uint8_t row : rows) dots += std::popcount(row);
  return dots;
}

// Returns the index of the first row with the most set pixels; max_element keeps the first of
// equal rows, so ties go to the row nearest the top.
size_t WidestRow(const std::vector<uint8_t>& rows) {
  auto dots = [](uint8_t a, uint8_t b) { return std::popcount(a) < std::popcount(b); };
  return static_cast<size_t>(std::max_element(rows.begin(), rows.end(), dots) - rows.begin());
}

// Mirrors the seven left columns, where the PC fonts centre their letters.
uint8_t MirrorSevenColumns(uint8_t row) {
  uint8_t mirrored = 0;
  // Column 0 is bit 7 and column k moves to bit k+1, so 0x80 becomes 0x02 and bit 1 becomes bit 7;
  // bit 0, the eighth column, is dropped.
  for (int column = 0; column < 7; ++column) {
    if ((row >> (7 - column) & 1) != 0) mirrored = static_cast<uint8_t>(mirrored | 1 << (1 + column));
  }
  return mirrored;
}
}  // namespace

TEST(BitmapFonts, OnlyTheBlankCharactersAreBlank) {
  for (const BitmapFont& font : kBitmapFonts) {
    for (int c = 0; c < 256; ++c) {
      // Only NUL, space and 0xFF may be blank; every other code, control codes included, must draw
      // something.
      bool blank = c == 0x00 || c == 0x20 || c == 0xFF;
      EXPECT_EQ(IsBlank(font.glyph(static_cast<uint8_t>(c))), blank) << font.name << " character " << c;
    }
  }
}

TEST(BitmapFonts, PrintableAsciiGlyphsAreDistinctAndNoneFellBackToQuestionMark) {
  for (const BitmapFont& font : kBitmapFonts) {
    for (int a = 0x21; a < 0x7F; ++a) {
      for (int b = a + 1; b < 0x7F; ++b) {
        EXPECT_NE(font.glyph(static_cast<uint8_t>(a)), font.glyph(static_cast<uint8_t>(b)))
            << font.name << " characters " << a << " and " << b;
      }
    }
    // No glyph except '?' itself may equal '?', so a character drawn with the question mark's
    // glyph fails here.
    for (int c = 0; c < 256; ++c) {
      if (c == '?') continue;
      EXPECT_NE(font.glyph(static_cast<uint8_t>(c)), font.glyph('?')) << font.name << " character " << c;
    }
  }
}

TEST(BitmapFonts, CapitalAIsAMirrorSymmetricLetterInTheCell) {
  for (const BitmapFont& font : kBitmapFonts) {
    std::vector<uint8_t> rows = font.glyph('A');
    ASSERT_EQ(rows.size(), font.rows);
    EXPECT_GE(Dots(rows), 12) << font.name;
    int asymmetric = 0;
    // The eighth column is masked off with 0xFE on one side and dropped by the mirror on the
    // other; the XOR leaves the dots that differ, and at most 2 are allowed over the whole glyph.
    for (uint8_t row : rows) asymmetric += std::popcount(static_cast<uint8_t>((row & 0xFE) ^ MirrorSevenColumns(row)));
    EXPECT_LE(asymmetric, 2) << font.name;
  }
}

TEST(BitmapFonts, BoxDrawingAndBlocksFillTheCellEdgeToEdge) {
  for (const BitmapFont& font : kBitmapFonts) {
    std::vector<uint8_t> horizontal = font.glyph(0xC4);
    // 0xC4 must be exactly one row of 0xFF with nothing else set, which makes one full row and 8
    // dots in all.
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 1) << font.name;
    EXPECT_EQ(Dots(horizontal), 8) << font.name;

    // A vertical line runs through every row in the same column.
    std::vector<uint8_t> vertical = font.glyph(0xB3);
    EXPECT_NE(vertical[0], 0) << font.name;
    EXPECT_EQ(std::count(vertical.begin(), vertical.end(), vertical[0]), static_cast<long>(font.rows)) << font.name;

    // The full block 0xDB sets every dot, 64 in 8x8 and 128 in 8x16; 0xDC is empty in rows 0 to 3
    // of 8 (or 0 to 7 of 16) and full below them.
    EXPECT_EQ(Dots(font.glyph(0xDB)), static_cast<int>(8 * font.rows)) << font.name;
    std::vector<uint8_t> lowerHalf = font.glyph(0xDC);
    for (size_t row = 0; row < font.rows; ++row) {
      EXPECT_EQ(lowerHalf[row], row < font.rows / 2 ? 0x00 : 0xFF) << font.name << " row " << row;
    }
  }
}

TEST(BitmapFonts, PcSymbolsBelowSpaceAreTheirOwnShapes) {
  for (const BitmapFont& font : kBitmapFonts) {
    // The black face is the white face filled in.
    EXPECT_GT(Dots(font.glyph(0x02)), Dots(font.glyph(0x01)) + 4) << font.name;
    // The up arrow has its head at the top, the down arrow at the bottom.
    EXPECT_LT(WidestRow(font.glyph(0x18)), font.rows / 2) << font.name;
    // In 8x16, rows / 2 is 8, so the widest row of 0x18 must lie in rows 0 to 7 and that of 0x19
    // in rows 8 to 15.
    EXPECT_GE(WidestRow(font.glyph(0x19)), font.rows / 2) << font.name;
  }
}

namespace {
struct Extent {
  // Starts at 1000 and -1000 so the first segment sets both ends; a character with no strokes,
  // such as space, keeps these values.
  int top = 1000, bottom = -1000;
};

// Takes the smallest and the largest y over both ends of every stroke of the character.
Extent VerticalExtent(uint8_t c) {
  Extent extent;
  for (const StrokeSegment& s : StrokedCharacter(c)) {
    extent.top = std::min({extent.top, int{s.y1}, int{s.y2}});
    extent.bottom = std::max({extent.bottom, int{s.y1}, int{s.y2}});
  }
  return extent;
}

// Adds up each character's advance, with no adjustment between pairs of characters.
int TextWidth(const std::string& text) {
  int width = 0;
  for (char c : text) width += StrokedAdvance(static_cast<uint8_t>(c));
  return width;
}
}  // namespace

// Every printable character must advance by more than zero, and only space has no strokes; y stays
// within 0 to 39, and x stays within 0 to the character's own advance.
TEST(StrokedFont, PrintableCharactersStayInTheBandAndAdvance) {
  for (int c = 32; c < 127; ++c) {
    auto character = static_cast<uint8_t>(c);
    EXPECT_GT(StrokedAdvance(character), 0) << c;
    EXPECT_EQ(StrokedCharacter(character).empty(), c == ' ') << c;
    for (const StrokeSegment& s : StrokedCharacter(character)) {
      for (int y : {s.y1, s.y2}) {
        EXPECT_GE(y, 0) << c;
        EXPECT_LE(y, 39) << c;
      }
      for (int x : {s.x1, s.x2}) {
        EXPECT_GE(x, 0) << c;
        EXPECT_LE(x, StrokedAdvance(character)) << c;
      }
    }
  }
}

// Codes outside 32 to 126 draw nothing and take the width of a space.
TEST(StrokedFont, OtherCharactersAreSpaces) {
  for (int c = 0; c < 256; ++c) {
    if (c >= 32 && c < 127) continue;
    EXPECT_TRUE(StrokedCharacter(static_cast<uint8_t>(c)).empty()) << c;
    EXPECT_EQ(StrokedAdvance(static_cast<uint8_t>(c)), StrokedAdvance(' ')) << c;
  }
}

TEST(StrokedFont, LettersShareABaselineAndCapitalsAreTall) {
  // The bottom of 'H' sets the baseline that every listed letter and digit must share, and its
  // height must be at least 18.
  Extent capital = VerticalExtent('H');
  EXPECT_GE(capital.bottom - capital.top, 18);
  for (char c : std::string("ABEHIKLMNTXZbdhiklmnrxz0123456789")) {
    EXPECT_EQ(VerticalExtent(static_cast<uint8_t>(c)).bottom, capital.bottom) << c;
  }
  // 'l' reaches the capital top, 'g' goes more than 4 below the baseline, and the top of 'x' lies
  // more than 4 below the capital top and more than 6 above the baseline.
  EXPECT_EQ(VerticalExtent('l').top, capital.top);
  EXPECT_GT(VerticalExtent('g').bottom, capital.bottom + 4);
  EXPECT_LT(VerticalExtent('x').top, capital.bottom - 6);
  EXPECT_GT(VerticalExtent('x').top, capital.top + 4);
}

TEST(StrokedFont, ThirtyCharactersOfTextFitBesideTheDrillMargin) {
  for (const std::string line : {"The quick brown fox jumps over", "konnichiwa, watashi wa gakusei",
                                 "Tabemasu (to eat) / nomimasu?"}) {
    // Each 30-character line must be between 300 and 530 units wide, and 'W' must be wider than
    // 'i', so the characters do not all share one width.
    EXPECT_LE(TextWidth(line), 530) << line;
    EXPECT_GE(TextWidth(line), 300) << line;
  }
  EXPECT_GT(TextWidth("W"), TextWidth("i"));
}
