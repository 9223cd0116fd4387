// The word print file: the dialogue, its exits, the file name and the bytes
// of the header, the word lines and the end.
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

constexpr size_t headerSize = 14;
constexpr size_t wordLineSize = 1846;

std::string DigitsOf(const FixtureDataSet& set, const std::string& code) {
  for (const FixtureGlyph& g : set.glyphs)
    if (g.code == code) return g.hexDigits;
  return set.glyphs[0].hexDigits;
}

// 300 numbered words; word 1 mixes a known kanji, a kana, a code the table
// lacks and blank places.
FixtureDataSet ThreeHundredWords() {
  FixtureDataSet set;
  set.glyphs = StandardGlyphs(40);
  for (FixtureGlyph& g : set.glyphs)
    if (g.code == "1") g.hexDigits = "0123456789ABCDEFFEDCBA9876543210A000A000ffff0F0F";
  for (int n = 1; n <= 300; ++n) set.words.push_back(NumberedWord(n));
  set.words[0] = FixtureWord{{"1", "ka", "zz", "", "", "", "", ""}, "taberu", "to eat, to drink"};
  return set;
}

using ListRun = PrintRun;

// The word list with these entries.
ListRun RunWordList(const FixtureDataSet& set, const std::string& entries, const std::string& base = "busy",
                    SessionOptions options = {}, bool relative = false) {
  return RunListDialogue(set, 'w', entries, base, options, relative);
}



TEST(WordListFile, DefaultsWriteTheHeaderFortyFullLinesAndFormFeed) {
  FixtureDataSet set = ThreeHundredWords();
  ListRun run = RunWordList(set, "\r\r\r\r\r\r1\r\r", "busy", {}, true);
  ASSERT_EQ(run.session.exitCode, 0);
  ASSERT_EQ(FilesEndingIn(run.directory, ".wrd"), std::vector<std::string>{"busy1.wrd"});
  Bytes file = ReadFileBytes(run.directory + "/busy1.wrd");

  EXPECT_EQ(Slice(file, 0, headerSize),
            (Bytes{0x1B, 0x4A, 0x3C, 0x1B, 0x50, 0x1B, 0x44, 0x07, 0x19, 0x2E, 0x00, 0x1B, 0x33, 0x18}));
  ASSERT_EQ(file.size(), headerSize + 40 * wordLineSize + 1);
  EXPECT_EQ(file.back(), 0x0C);

  // Word 1 in full: kanji 1, the kana ka, then record 0 for the missing code
  // and for the five blank places.
  const Bytes image = {0x09, 0x1B, 0x2A, 0x27, 0x28, 0x01};
  std::vector<std::string> digits = {DigitsOf(set, "1"), DigitsOf(set, "ka")};
  for (int k = 2; k < 8; ++k) digits.push_back(set.glyphs[0].hexDigits);
  Bytes expected = image;
  for (const std::string& d : digits) {
    Append(expected, print_expect::Upper(d));
    Append(expected, Bytes(15, 0));
  }
  Append(expected, std::string("\t") + PadText("taberu", 20) + "\t" + PadText("to eat, to drink", 30) + "\r\n");
  Append(expected, image);
  for (const std::string& d : digits) {
    Append(expected, print_expect::Lower(d));
    Append(expected, Bytes(15, 0));
  }
  Append(expected, Bytes{0x1B, 0x4A, 0x15, 0x0D});
  EXPECT_EQ(Slice(file, headerSize, wordLineSize), expected);
  // Digit A of kanji 1's ninth column gives CC on the pins of rows 1-2 and 5-6.
  EXPECT_EQ(file[headerSize + 6 + 8 * 6], 0xCC);

  // Word 40 is the last one written: its reading stands in its line.
  Bytes line40 = Slice(file, headerSize + 39 * wordLineSize, wordLineSize);
  Bytes reading40 = Slice(line40, 6 + 888, 22);
  EXPECT_EQ(std::string(reading40.begin(), reading40.end()), "\t" + PadText("word40", 20) + "\t");

  std::vector<std::string> rows = ScreenWith(run.session, "  Press any key to return to the main menu.");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[3], "  words in the .DCT-file presently loaded is 300.");
  EXPECT_EQ(rows[11], "       number of lines of words to be printed:        (40)");
  EXPECT_EQ(rows[17].substr(0, 62), PadText("       line number of first word  (n > 0):", 61) + "1");
  EXPECT_EQ(rows[20], "  The file  busy1.wrd  is being written to disk. Please wait.");
  EXPECT_EQ(rows[21], "  " + std::string(40, '+'));
  EXPECT_EQ(rows[23], "  Press any key to return to the main menu.");
}

TEST(WordListFile, StopsAtTheLastWord) {
  ListRun run = RunWordList(ThreeHundredWords(), "40\r\r\r\r\r\r290\r\r", "busy", {}, true);
  Bytes file = ReadFileBytes(run.directory + "/busy290.wrd");
  ASSERT_EQ(file.size(), headerSize + 11 * wordLineSize + 1);
  Bytes last = Slice(file, headerSize + 10 * wordLineSize + 6 + 888 + 1, 20);
  EXPECT_EQ(std::string(last.begin(), last.end()), PadText("word300", 20));
  std::vector<std::string> rows = ScreenWith(run.session, "  Press any key to return to the main menu.");
  EXPECT_EQ(rows[21], "  " + std::string(11, '+'));
}

// Each entry's adjustment, seen in the header and the tail of the one line.
TEST(WordListFile, EntriesAreAdjustedAndWrittenInTheirLow8Bits) {
  struct Case {
    std::string entries;  // lines, top, spacing, left-most, tab 1, tab 2
    std::string codes;
    Bytes header;
    uint8_t spacing;
  };
  const std::vector<Case> cases = {
      {"1\r300\r\r\r\r\r", "", {0x1B, 0x4A, 0x2C, 0x1B, 0x50, 0x1B, 0x44, 0x07, 0x19, 0x2E, 0x00, 0x1B, 0x33, 0x18}, 21},
      {"1\r\r3\r1\r5\r0\r", "", {0x1B, 0x4A, 0x3C, 0x1B, 0x50, 0x1B, 0x44, 0x01, 0x12, 0x12, 0x00, 0x1B, 0x33, 0x18}, 7},
      {"0\r\r\r2\r\r\r", "", {0x1B, 0x4A, 0x3C, 0x1B, 0x50, 0x1B, 0x44, 0x01, 0x13, 0x28, 0x00, 0x1B, 0x33, 0x18}, 21},
      {"1\r\r\r\r\r\r", "\\x1Bx\\x01",
       {0x1B, 0x4A, 0x3C, 0x1B, 0x50, 0x1B, 0x44, 0x07, 0x19, 0x2E, 0x00, 0x1B, 0x78, 0x01, 0x1B, 0x33, 0x18}, 21},
      {"-5\r$FF\r\r\r99\r99\r", "", {0x1B, 0x4A, 0xFF, 0x1B, 0x50, 0x1B, 0x44, 0x07, 0x6A, 0xCD, 0x00, 0x1B, 0x33, 0x18}, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    ListRun run = RunWordList(ThreeHundredWords(), c.entries + "7\r" + c.codes + "\r");
    Bytes file = ReadFileBytes(run.directory + "/busy7.wrd");
    ASSERT_EQ(file.size(), c.header.size() + wordLineSize + 1);
    EXPECT_EQ(Slice(file, 0, c.header.size()), c.header);
    EXPECT_EQ(Slice(file, c.header.size() + wordLineSize - 4, 5), (Bytes{0x1B, 0x4A, c.spacing, 0x0D, 0x0C}));
  }
}

TEST(WordListFile, NameKeepsTheDirectoryFourCharactersOfTheBaseAndTheEntryAsTyped) {
  struct Case {
    std::string base;
    std::string firstWord;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"ab", "1", "ab__1.wrd"}, {"vocabulary", "21", "voca21.wrd"}, {"busy", "+003", "busy+003.wrd"},
      {"busy", " $A", "busy $A.wrd"}, {"busy", "0", "busy0.wrd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstWord);
    ListRun run = RunWordList(ThreeHundredWords(), "1\r\r\r\r\r\r" + c.firstWord + "\r\r", c.base);
    EXPECT_EQ(FilesEndingIn(run.directory, ".wrd"), std::vector<std::string>{c.file});
  }
  // "0" and "+003" are clamped and taken as words 1 and 3, the name keeps them.
  ListRun run = RunWordList(ThreeHundredWords(), "1\r\r\r\r\r\r+003\r\r");
  Bytes file = ReadFileBytes(run.directory + "/busy+003.wrd");
  Bytes reading = Slice(file, headerSize + 6 + 888 + 1, 20);
  EXPECT_EQ(std::string(reading.begin(), reading.end()), PadText("word3", 20));
}

TEST(WordListFile, LeavesWithoutWritingOnQAnEmptyOrTooHighFirstWordAndQForCodes) {
  const std::vector<std::string> exits = {
      "q\r",                      // the lines field
      "\r\r\rx\r",                // any text that is not a number
      "\r\r\r\r\r\r\r",           // no first word
      "\r\r\r\r\r\r301\r",        // beyond the last word: refused at once
      "\r\r\r\r\r\r1\rq\r",       // q for the control codes
  };
  for (const std::string& keys : exits) {
    SCOPED_TRACE(keys);
    ListRun run = RunWordList(ThreeHundredWords(), keys);
    EXPECT_EQ(run.session.exitCode, 0);
    EXPECT_TRUE(FilesEndingIn(run.directory, ".wrd").empty());
    // Back at the main menu at once: no message, no key waited for.
    EXPECT_TRUE(ScreenWith(run.session, "Press any key").empty());
    EXPECT_EQ(run.session.Count("tone 640"), 0);
  }
}

TEST(WordListFile, TooLittleFreeDiskShowsTheMessageAndWritesNothing) {
  SessionOptions low;
  low.freeDisk = 79999;
  ListRun run = RunWordList(ThreeHundredWords(), "", "busy", low);
  EXPECT_TRUE(FilesEndingIn(run.directory, ".wrd").empty());
  std::vector<std::string> rows = ScreenWith(run.session, "Insufficient free space");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[12], "       Insufficient free space on disk for the file.");
  EXPECT_EQ(rows[13], "       Press any key to return to the main menu.");
  EXPECT_EQ(run.session.Count("tone 640"), 1);

  SessionOptions enough;
  enough.freeDisk = 80000;
  ListRun ok = RunWordList(ThreeHundredWords(), "1\r\r\r\r\r\r5\r\r", "busy", enough);
  EXPECT_EQ(FilesEndingIn(ok.directory, ".wrd"), std::vector<std::string>{"busy5.wrd"});
}

}  // namespace
