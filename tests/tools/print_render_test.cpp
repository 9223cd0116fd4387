// tangocho-print on a word list that the program wrote: every glyph dot of
// every word must come out as 2x2 printer dots where the bands put it, and
// the reading and the meaning must start at the second and third tab stops.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "common/records.h"
#include "glyphs/glyph_hex.h"
#include "platform/fonts/fonts.h"
#include "print/sample_glyphs.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> grey;
  bool Ink(int x, int y) const { return grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] < 128; }
};

Sheet ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Sheet sheet;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return sheet;
  image.format = PNG_FORMAT_GRAY;
  sheet.width = static_cast<int>(image.width);
  sheet.height = static_cast<int>(image.height);
  sheet.grey.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, sheet.grey.data(), 0, nullptr)) sheet = Sheet{};
  return sheet;
}

// The data set's words and glyphs as stored.
struct StoredSet {
  std::vector<WordRecord> words;  // record 0 included
  std::vector<GlyphRecord> glyphs;
};

StoredSet ReadStoredSet(const std::string& name) {
  StoredSet set;
  std::vector<uint8_t> dct = ReadFileBytes(name + ".dct");
  for (size_t at = 0; at + wordRecordSize <= dct.size(); at += wordRecordSize) {
    WordRecordBytes bytes;
    std::copy_n(dct.begin() + static_cast<std::ptrdiff_t>(at), wordRecordSize, bytes.begin());
    set.words.push_back(DecodeWordRecord(bytes));
  }
  std::vector<uint8_t> sym = ReadFileBytes(name + ".sym");
  for (size_t at = 0; at + glyphRecordSize <= sym.size() && set.glyphs.size() < 922; at += glyphRecordSize) {
    GlyphRecordBytes bytes;
    std::copy_n(sym.begin() + static_cast<std::ptrdiff_t>(at), glyphRecordSize, bytes.begin());
    set.glyphs.push_back(DecodeGlyphRecord(bytes));
  }
  return set;
}

// The printed glyph: the first record (0 included) with the same code.
GlyphBitmap PrintedGlyph(const StoredSet& set, const std::string& code) {
  for (const GlyphRecord& g : set.glyphs)
    if (g.code.Text() == code) return DecodeGlyphHex(g.bitmap.Text().substr(0, 64));
  return DecodeGlyphHex(set.glyphs[0].bitmap.Text().substr(0, 64));
}

// Where the font's first inked column of a character starts in its cell: an
// 18-dot cell at 10 characters per inch, one dot of side bearing, then two
// dots per font column.
int FirstInkInCell(char character) {
  std::span<const uint8_t, 16> rows = Font8x16(static_cast<uint8_t>(character));
  for (int column = 0; column < 8; ++column)
    for (uint8_t row : rows)
      if ((row >> (7 - column)) & 1) return 1 + 2 * column;
  return -1;
}

// The leftmost inked dot column in [from, to) over the rows [top, top + 24).
int FirstInkColumn(const Sheet& sheet, int from, int to, int top) {
  for (int x = from; x < to; ++x)
    for (int y = top; y < top + 24; ++y)
      if (sheet.Ink(x, y)) return x;
  return -1;
}

// Writes the word list with the default parameters (from word 1) through the
// program, prints it with tangocho-print and checks the first sheet.
void CheckRenderedWordList(const std::string& directory, const std::string& base) {
  std::string name = directory + "/" + base;
  StoredSet stored = ReadStoredSet(name);
  ASSERT_GT(stored.words.size(), 1u);
  ASSERT_FALSE(stored.glyphs.empty());

  SessionResult run = RunSession(" lw\r\r\r\r\r\r1\r\r q", {name});
  ASSERT_EQ(run.exitCode, 0);
  std::string printFile = directory + "/" + (base + "____").substr(0, 4) + "1.wrd";
  ASSERT_TRUE(fs::exists(printFile));

  std::string pngDirectory = directory + "/pages";
  std::string pdf = directory + "/list.pdf";
  std::string command = std::string("'") + TANGOCHO_PRINT_PROGRAM + "' '" + printFile + "' -o '" + pdf + "' --png '" +
                        pngDirectory + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<uint8_t> pdfBytes = ReadFileBytes(pdf);
  ASSERT_GT(pdfBytes.size(), 4u);
  EXPECT_EQ(std::string(pdfBytes.begin(), pdfBytes.begin() + 5), "%PDF-");

  Sheet sheet = ReadPng(pngDirectory + "/" + fs::path(printFile).filename().string() + "-001.png");
  ASSERT_EQ(sheet.width, 1488);  // A4 at 180 dots per inch
  ASSERT_EQ(sheet.height, 2105);

  // Defaults: top margin 60, line spacing 21 after the 24 of the meaning's
  // line feed, tab stops at columns 7, 25 and 46 of 18 dots each.
  const int top = 60;
  const int lineAdvance = 24 + 21;
  const int imageLeft = 7 * 18;
  const int readingStop = 25 * 18;
  const int meaningStop = 46 * 18;
  size_t lines = std::min<size_t>(40, stored.words.size() - 1);
  int checkedGlyphDots = 0;
  for (size_t i = 0; i < lines; ++i) {
    SCOPED_TRACE("word " + std::to_string(i + 1));
    const WordRecord& word = stored.words[i + 1];
    int lineTop = top + static_cast<int>(i) * lineAdvance;
    for (size_t k = 0; k < 8; ++k) {
      GlyphBitmap glyph = PrintedGlyph(stored, word.codes[k].Text());
      int left = imageLeft + 37 * static_cast<int>(k);
      for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 16; ++r)
          for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) {
              int x = left + 2 * (c - 1) + dx;
              int y = lineTop + 2 * (r - 1) + dy;
              ASSERT_EQ(sheet.Ink(x, y), glyph.At(c, r)) << "glyph " << k + 1 << " dot " << c << "," << r;
              checkedGlyphDots += glyph.At(c, r) ? 1 : 0;
            }
      // The five dot columns after a glyph stay empty.
      for (int x = left + 32; x < left + 37; ++x)
        for (int y = lineTop; y < lineTop + 32; ++y) ASSERT_FALSE(sheet.Ink(x, y));
    }
    std::string reading = word.reading.Text();
    std::string meaning = word.meaning.Text();
    int readingInk = reading.empty() || reading[0] == ' ' ? -1 : readingStop + FirstInkInCell(reading[0]);
    int meaningInk = meaning.empty() || meaning[0] == ' ' ? -1 : meaningStop + FirstInkInCell(meaning[0]);
    EXPECT_EQ(FirstInkColumn(sheet, imageLeft + 8 * 37, meaningStop, lineTop), readingInk);
    EXPECT_EQ(FirstInkColumn(sheet, meaningStop, sheet.width, lineTop), meaningInk);
  }
  EXPECT_GT(checkedGlyphDots, 0);
}

TEST(PrintRender, WordListGlyphsAndTextLandWhereTheFilePutsThem) {
  FixtureDataSet set;
  set.glyphs = sample_glyphs::Glyphs();
  set.words = sample_glyphs::Words();
  std::string directory = MakeTempDirectory();
  WriteDataSet(set, directory, "busy");
  CheckRenderedWordList(directory, "busy");
}

TEST(PrintRender, WordListOfTheDefaultDataSet) {
  std::string source = std::string(TANGOCHO_SOURCE_DIR) + "/data/busy";
  if (!fs::exists(source + ".dct")) GTEST_SKIP() << "data/busy is not there";
  std::string directory = MakeTempDirectory();
  for (const char* extension : {".cfg", ".dct", ".err", ".sym", ".txt"})
    fs::copy_file(source + extension, directory + "/busy" + extension);
  CheckRenderedWordList(directory, "busy");
}

// The command line: the PDF goes beside the file by default, commands that
// are not carried out are named once on standard error, and a file that
// cannot be read fails.
TEST(PrintRender, ProgramWritesThePdfBesideTheFileAndNamesSkippedCommandsOnce) {
  std::string directory = MakeTempDirectory();
  std::string file = directory + "/set_1.wrd";
  WriteFileBytes(file, {0x1B, 0x78, 0x01, 'A', 0x1B, 0x78, 0x00, 'B', 0x0C});
  std::string errors = directory + "/errors.txt";
  std::string program = std::string("'") + TANGOCHO_PRINT_PROGRAM + "' ";
  ASSERT_EQ(std::system((program + "'" + file + "' > /dev/null 2> '" + errors + "'").c_str()), 0);
  std::vector<uint8_t> pdf = ReadFileBytes(file + ".pdf");
  ASSERT_GT(pdf.size(), 4u);
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
  std::vector<uint8_t> message = ReadFileBytes(errors);
  EXPECT_EQ(std::string(message.begin(), message.end()),
            "tangocho-print: ESC x (1B 78) is not carried out; skipped\n");

  EXPECT_NE(std::system((program + "'" + directory + "/missing.wrd' 2> /dev/null").c_str()), 0);
  EXPECT_FALSE(fs::exists(directory + "/missing.wrd.pdf"));
}

}  // namespace
