// The kanji print file: header with eleven tab stops, the column numbers,
// the kanji lines with their row numbers, and the dialogue's exits.
#include <gtest/gtest.h>

#include <filesystem>

#include "print/print_expect.h"
#include "print/print_run.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

using print_expect::Append;
using print_expect::Bytes;
using print_expect::Slice;

// Compared only over its own 23 bytes at the start of the file. Its size also fixes where the
// column numbers begin and where the kanji lines start.
const Bytes defaultHeader = {0x1B, 0x4A, 0x3C, 0x1B, 0x50, 0x1B, 0x44, 0x07, 0x0F, 0x15, 0x1B, 0x21,
                             0x27, 0x2D, 0x33, 0x39, 0x3F, 0x45, 0x00, 0x1B, 0x33, 0x18, 0x09};
// 61 bytes: nine six-byte entries for columns 1 to 9, plus the seven bytes that write "10" and
// close the row.
constexpr size_t columnNumbersSize = 9 * 6 + 7;
constexpr size_t kanjiLineSize = 2050;

// Linear search by glyph code. A code the set lacks falls back to record 0, so the set must hold
// at least one glyph.
std::string DigitsOf(const FixtureDataSet& set, const std::string& code) {
  for (const FixtureGlyph& g : set.glyphs)
    if (g.code == code) return g.hexDigits;
  return set.glyphs[0].hexDigits;
}

// The screen later reports kanjiCount as the highest defined code, 95 in the default test. Cells
// above it print record 0.
FixtureDataSet KanjiSet(int kanjiCount) {
  FixtureDataSet set;
  set.glyphs = StandardGlyphs(kanjiCount);
  for (int n = 1; n <= 3; ++n) set.words.push_back(NumberedWord(n));
  return set;
}

using ChartRun = PrintRun;

// The kanji chart with these entries, in the data set's directory.
ChartRun RunKanjiChart(const FixtureDataSet& set, const std::string& entries, SessionOptions options = {}) {
  // 'k' picks the kanji chart. The final true runs in the set's directory under the relative base,
  // so the file appears there as busy plus the first-line entry plus .cha.
  return RunListDialogue(set, 'k', entries, "busy", options, true);
}



// Kanji line l as the layout gives it; digits of each of its ten kanji.
Bytes ExpectedKanjiLine(int line, const std::vector<std::string>& digits, uint8_t spacing) {
  std::string number = std::to_string(10 * line);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  Bytes out = {0x09};
  Append(out, number);
  // Upper pass: each of the ten cells gets a tab, the same five-byte prefix, and 96 bytes from
  // Upper (16 columns × 2 × 3).
  for (const std::string& d : digits) {
    Append(out, Bytes{0x09, 0x1B, 0x2A, 0x27, 0x20, 0x00});
    Append(out, print_expect::Upper(d));
  }
  // Between the passes come a line feed and a tab. The lower pass repeats the opening tab in place
  // of the row number, so its cells line up under the upper ones.
  Append(out, Bytes{0x0A, 0x09});
  for (const std::string& d : digits) {
    Append(out, Bytes{0x09, 0x1B, 0x2A, 0x27, 0x20, 0x00});
    Append(out, print_expect::Lower(d));
  }
  // Each line ends with the spacing entry: 42 by default, or 50 when that is typed.
  Append(out, Bytes{0x1B, 0x4A, spacing, 0x0A});
  return out;
}

// The digits printed for kanji numbers first..first+9 of a set with K kanji:
// numbers beyond K (or beyond 999) print record 0.
std::vector<std::string> CellDigits(const FixtureDataSet& set, int first, int kanjiCount) {
  std::vector<std::string> digits;
  for (int m = first; m < first + 10; ++m)
    digits.push_back(m <= kanjiCount ? DigitsOf(set, std::to_string(m)) : set.glyphs[0].hexDigits);
  return digits;
}

TEST(KanjiChartFile, DefaultsWriteTheHeaderColumnNumbersAndTwentyLines) {
  FixtureDataSet set = KanjiSet(95);
  // Five entries are left empty and take their defaults, 1 is the first line, and the control
  // codes are left empty.
  ChartRun run = RunKanjiChart(set, "\r\r\r\r\r1\r\r");
  ASSERT_EQ(run.session.exitCode, 0);
  ASSERT_EQ(FilesEndingIn(run.directory, ".cha"), std::vector<std::string>{"busy1.cha"});
  Bytes file = ReadFileBytes(run.directory + "/busy1.cha");

  EXPECT_EQ(Slice(file, 0, defaultHeader.size()), defaultHeader);
  Bytes columns;
  // Each of the column numbers 1 to 9 takes six bytes ending in the digit character itself.
  for (char m = '1'; m <= '9'; ++m) Append(columns, Bytes{0x09, 0x1B, 0x5C, 0x06, 0x00, static_cast<uint8_t>(m)});
  Append(columns, Bytes{0x09, 0x31, 0x30, 0x0A, 0x1B, 0x4A, 0x3E});
  EXPECT_EQ(Slice(file, defaultHeader.size(), columnNumbersSize), columns);

  size_t body = defaultHeader.size() + columnNumbersSize;
  // Twenty lines by default, plus the single form-feed byte checked next.
  ASSERT_EQ(file.size(), body + 20 * kanjiLineSize + 1);
  EXPECT_EQ(file.back(), 0x0C);
  // Row number 0, padded to three characters after the leading tab.
  EXPECT_EQ(Slice(file, body, 4), (Bytes{0x09, 0x20, 0x20, 0x30}));
  // Lines 0 and 9 hold kanji 1-10 and 91-100; kanji 96 to 100 are beyond the
  // highest and print record 0.
  EXPECT_EQ(Slice(file, body, kanjiLineSize), ExpectedKanjiLine(0, CellDigits(set, 1, 95), 42));
  EXPECT_EQ(Slice(file, body + 9 * kanjiLineSize, kanjiLineSize), ExpectedKanjiLine(9, CellDigits(set, 91, 95), 42));

  std::vector<std::string> rows = ScreenWith(run.session, "  Press any key to return to the main menu.");
  ASSERT_FALSE(rows.empty());
  // The highest code as stored, its trailing blank included.
  EXPECT_EQ(rows[3], "  loaded the highest code for which a kanji is defined is 95 .");
  EXPECT_EQ(rows[12], "       number of lines of kanji to be printed:        (20)");
  // The prompt is padded to 61 columns, and the typed 1 stands in column 61.
  EXPECT_EQ(rows[17].substr(0, 62), PadText("       number of first line of kanji  (n > 0):", 61) + "1");
  EXPECT_EQ(rows[18], "       printer control codes (enter as \"[Alt]+nnn\"):");
  EXPECT_EQ(rows[20], "  The file  busy1.cha  is being written to disk. Please wait.");
  std::string pluses;
  // One plus per written line, joined by two spaces. The last two spaces are dropped, so 20 lines
  // give 58 characters after the indent.
  for (int i = 0; i < 20; ++i) pluses += "+  ";
  EXPECT_EQ(rows[21], "  " + pluses.substr(0, pluses.size() - 2));
  EXPECT_EQ(rows[23], "  Press any key to return to the main menu.");
}

TEST(KanjiChartFile, FirstLineFiveWithThreeLinesHoldsKanji41To70) {
  FixtureDataSet set = KanjiSet(60);
  ChartRun run = RunKanjiChart(set, "3\r\r50\r12\r4\r5\r\\x1Bx\\x01\r");
  ASSERT_EQ(FilesEndingIn(run.directory, ".cha"), std::vector<std::string>{"busy5.cha"});
  Bytes file = ReadFileBytes(run.directory + "/busy5.cha");
  // Left-most 12 gives L = 11, tab space 4 stops at 11 + 2 + 4c.
  Bytes header = {0x1B, 0x4A, 0x3C, 0x1B, 0x50, 0x1B, 0x44, 11, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 0x00,
                  0x1B, 0x78, 0x01, 0x1B, 0x33, 0x18, 0x09};
  EXPECT_EQ(Slice(file, 0, header.size()), header);
  // The last byte of the column numbers is the spacing plus 20: 70 here, just as the default's
  // 0x3E = 62 = 42 + 20.
  EXPECT_EQ(file[header.size() + columnNumbersSize - 1], 50 + 20);
  size_t body = header.size() + columnNumbersSize;
  ASSERT_EQ(file.size(), body + 3 * kanjiLineSize + 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Slice(file, body + static_cast<size_t>(i) * kanjiLineSize, kanjiLineSize),
              ExpectedKanjiLine(4 + i, CellDigits(set, 41 + 10 * i, 60), 50));
}

// Row numbers of 1000 and more take four characters; kanji numbers above
// 999 have no glyph code and print record 0, not the kanji of their first
// three digits.
TEST(KanjiChartFile, RowNumbersFromOneThousandTakeFourCharacters) {
  FixtureDataSet set = KanjiSet(110);
  ChartRun run = RunKanjiChart(set, "3\r\r\r\r\r99\r\r");
  Bytes file = ReadFileBytes(run.directory + "/busy99.cha");
  size_t body = defaultHeader.size() + columnNumbersSize;
  // One extra byte for the fourth digit of row 1000, then the final form feed.
  ASSERT_EQ(file.size(), body + 3 * kanjiLineSize + 1 + 1);
  EXPECT_EQ(Slice(file, body, 4), (Bytes{0x09, '9', '8', '0'}));
  EXPECT_EQ(Slice(file, body + kanjiLineSize, 4), (Bytes{0x09, '9', '9', '0'}));
  Bytes line100 = Slice(file, body + 2 * kanjiLineSize, kanjiLineSize + 1);
  // Kanji 1001 to 1010 are all above the 110 defined, so every cell is record 0.
  EXPECT_EQ(line100, ExpectedKanjiLine(100, CellDigits(set, 1001, 110), 42));
  EXPECT_EQ(file.back(), 0x0C);
}

TEST(KanjiChartFile, LeavesWithoutWritingOnQOrAnEmptyFirstLine) {
  // Three exits: q at the lines field, an empty first line, and q at the control codes. Each
  // returns to the menu at once, with no closing message.
  for (const std::string& keys : {std::string("q\r"), std::string("\r\r\r\r\r\r"), std::string("\r\r\r\r\r2\rq\r")}) {
    SCOPED_TRACE(keys);
    ChartRun run = RunKanjiChart(KanjiSet(20), keys);
    EXPECT_EQ(run.session.exitCode, 0);
    EXPECT_TRUE(FilesEndingIn(run.directory, ".cha").empty());
    EXPECT_TRUE(ScreenWith(run.session, "Press any key").empty());
  }
  SessionOptions low;
  // With 1000 bytes free the chart is refused before any entry, so no entry keys are needed.
  low.freeDisk = 1000;
  ChartRun full = RunKanjiChart(KanjiSet(20), "", low);
  EXPECT_TRUE(FilesEndingIn(full.directory, ".cha").empty());
  std::vector<std::string> rows = ScreenWith(full.session, "Insufficient free space");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[13], "       Insufficient free space on disk for the file.");
  // Exactly one tone accompanies the refusal.
  EXPECT_EQ(full.session.Count("tone 640"), 1);
}

}  // namespace
