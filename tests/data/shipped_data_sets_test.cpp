// The data sets shipped in data/ (busy and the course after it) as
// committed, loaded the way start-up loads them, their files read directly,
// and each opened and drilled by the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/password.h"
#include "common/program_state.h"
#include "common/records.h"
#include "control/startup.h"
#include "glyphs/glyphs.h"
#include "kana/romaji_rules.h"
#include "practice/match_meaning.h"
#include "platform/process.h"
#include "support/data_set_check.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

// The path and name of the set the test at hand checks.
std::string dataSet;

// Every data set in data/, by its settings file, busy first.
std::vector<std::string> ShippedDataSets() {
  // Each .cfg file in data/ names one data set by its stem.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TANGOCHO_SOURCE_DIR) + "/data"))
    if (entry.path().extension() == ".cfg") names.push_back(entry.path().stem().string());
  // If only one of the two names is busy, busy sorts first; otherwise names sort alphabetically.
  // So busy comes before grades5-6, which comes before secondary1.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return (a == "busy") != (b == "busy") ? a == "busy" : a < b;
  });
  return names;
}

class ShippedDataSet : public testing::TestWithParam<std::string> {
 protected:
  // The shared path has no extension, and each check adds the extension of the file it reads.
  void SetUp() override { dataSet = std::string(TANGOCHO_SOURCE_DIR) + "/data/" + GetParam(); }
};

// If the file cannot be opened, the test fails without stopping and the result is an empty vector.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record count is the file size divided by the record size, so an incomplete record at the end
// is dropped. Record r is copied from byte r times the record size.
template <typename Bytes>
std::vector<Bytes> SplitRecords(const std::vector<uint8_t>& file) {
  std::vector<Bytes> records(file.size() / std::tuple_size<Bytes>::value);
  for (size_t r = 0; r < records.size(); ++r)
    std::copy_n(file.begin() + static_cast<long>(r * records[r].size()), records[r].size(), records[r].begin());
  return records;
}

// The glyph table as LoadDataSet leaves it.
std::vector<GlyphRecord> LoadGlyphs() {
  // Free memory is set to 1 MiB, well above the 128 kB check, so LoadDataSet goes on to load. The
  // result runs from record 0 through highestGlyph.
  programState.dataSetName = dataSet;
  SetFreeMemoryOverride(1 << 20);
  LoadDataSet();
  return {programState.glyphTable.begin(), programState.glyphTable.begin() + programState.highestGlyph + 1};
}

// Every record is decoded, including record 0, so index w is word w.
std::vector<WordRecord> ReadWords(const std::string& extension) {
  std::vector<WordRecord> words;
  for (const WordRecordBytes& b : SplitRecords<WordRecordBytes>(ReadFileBytes(dataSet + extension)))
    words.push_back(DecodeWordRecord(b));
  return words;
}

// The kana chart in record order, row by row.
const char* const hiraganaCodes =
    "a i u e o ka ki ku ke ko sa shi su se so ta chi tsu te to na ni nu ne no "
    "ha hi fu he ho ma mi mu me mo ga gi gu ge go za ji zu ze zo da dji dzu de do "
    "ba bi bu be bo pa pi pu pe po ya yu yo ra ri ru re ro wa wo n";

// The list is split on whitespace. With capitals set, each letter is raised by the distance from
// 'a' to 'A', which assumes lower-case letters only. Each code is padded to 3 characters, so "a"
// becomes "a  ".
std::vector<std::string> Codes(const std::string& list, bool capitals) {
  std::vector<std::string> codes;
  std::istringstream in(list);
  for (std::string code; in >> code;) {
    if (capitals)
      for (char& c : code) c = static_cast<char>(c - 'a' + 'A');
    codes.push_back(PadText(code, 3));
  }
  return codes;
}

// The glyph layout is fixed. Record 0 is the fall-back. Records 1 to 71 are hiragana, 72 to 75
// small hiragana, 76 to 146 katakana and 147 to 150 small katakana. Record 151 is "~", and the
// kanji start at 152. The 922 limit means the file is loaded in full.
TEST_P(ShippedDataSet, GlyphFileHoldsTheKanaAtTheirPlacesAndEndsWithKanjiK) {
  std::vector<uint8_t> file = ReadFileBytes(dataSet + ".sym");
  ASSERT_EQ(file.size() % glyphRecordSize, 0u);
  ScopedHeadless run("");
  std::vector<GlyphRecord> glyphs = LoadGlyphs();
  ASSERT_GE(glyphs.size(), 152u);
  ASSERT_LE(glyphs.size(), 922u);  // all of them are loaded

  std::vector<std::string> hiragana = Codes(hiraganaCodes, false);
  std::vector<std::string> katakana = Codes(hiraganaCodes, true);
  ASSERT_EQ(hiragana.size(), 71u);
  for (size_t j = 1; j <= 71; ++j) {
    EXPECT_EQ(glyphs[j].code.Text(), hiragana[j - 1]) << "record " << j;
    EXPECT_EQ(glyphs[j + 75].code.Text(), katakana[j - 1]) << "record " << j + 75;
  }
  const std::vector<std::string> small = {"xa ", "xu ", "xo ", "tt "};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(glyphs[72 + k].code.Text(), small[k]);
    EXPECT_EQ(glyphs[147 + k].code.Text(), Codes(small[k], true)[0]);
  }
  EXPECT_EQ(glyphs[151].code.Text(), "~  ");

  // Kanji 1 to K follow in number order; the last record is kanji K.
  const int kanjiCount = static_cast<int>(glyphs.size()) - 152;
  EXPECT_GE(kanjiCount, 100);
  for (int n = 1; n <= kanjiCount; ++n)
    ASSERT_EQ(glyphs[static_cast<size_t>(151 + n)].code.Text(), PadText(std::to_string(n), 3));
  // The last code read as a number must equal the kanji count. This ties the file's end to the
  // numbering.
  EXPECT_EQ(std::stoi(glyphs.back().code.Text()), kanjiCount);

  // Each record's first byte is the code length 3. Its bitmap is 64 hexadecimal digits followed by
  // CR LF. Only record 0 is all zeros.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(file[i * glyphRecordSize], 3);  // code length
    std::string bitmap = glyphs[i].bitmap.Text();
    ASSERT_EQ(bitmap.size(), 66u);
    EXPECT_EQ(bitmap.substr(64), "\r\n");
    EXPECT_EQ(bitmap.find_first_not_of("0123456789ABCDEF"), 64u);
    // Record 0 is the empty fall-back glyph; every other one draws something.
    EXPECT_EQ(bitmap.find_first_not_of('0') == 64, i == 0);
  }
}

// The dictionary is record 0 plus whole pages of 20 words. For example, 981 records make 49 pages,
// the most allowed. wordCount leaves out record 0.
TEST_P(ShippedDataSet, EveryWordIsFoundAndItsReadingConverts) {
  std::vector<uint8_t> file = ReadFileBytes(dataSet + ".dct");
  ASSERT_EQ(file.size() % wordRecordSize, 0u);
  ScopedHeadless run("");
  LoadGlyphs();
  std::vector<WordRecord> words = ReadWords(".dct");
  EXPECT_EQ(programState.wordCount, static_cast<int>(words.size()) - 1);
  ASSERT_GT(words.size(), 1u);
  const size_t pages = (words.size() - 1) / 20;
  EXPECT_EQ(words.size(), 1 + 20 * pages);  // whole pages
  EXPECT_LE(pages, 49u);                    // every word reachable by page and by number
  EXPECT_TRUE(IsEmptyEntry(words[0]));

  size_t wordCount = 0;
  bool emptySeen = false;
  // Each word's reading and meaning must fill their rooms of 20 and 32. Empty entries may appear
  // only after the last real word. The codes stand together from the left, and each one is found.
  // The romaji reading must convert completely to glyphs that exist. The meaning must contain
  // something besides blanks and use printable ASCII only.
  for (size_t w = 1; w < words.size(); ++w) {
    SCOPED_TRACE("word " + std::to_string(w));
    const WordRecord& word = words[w];
    ASSERT_EQ(word.reading.length, 20);
    ASSERT_EQ(word.meaning.length, 32);
    EXPECT_EQ(word.meaning.Text().substr(30), "\r\n");
    if (IsEmptyEntry(word)) {
      emptySeen = true;
      continue;
    }
    EXPECT_FALSE(emptySeen) << "empty entries only fill the last page";
    ++wordCount;
    bool blankSeen = false;
    for (const ShortText<3>& code : word.codes) {
      ASSERT_EQ(code.length, 3);
      if (code.Text() == "   ") {
        blankSeen = true;
        continue;
      }
      EXPECT_FALSE(blankSeen) << "the glyphs stand together from the left";
      EXPECT_NE(FindGlyph(code.Text()), 0) << "code \"" << code.Text() << "\"";
    }
    HiraganaConversion conversion = ConvertRomaji(word.reading.Text());
    EXPECT_TRUE(conversion.complete) << word.reading.Text() << " stops at " << conversion.stopPosition;
    for (const GlyphCode& code : conversion.codes)
      EXPECT_NE(FindGlyph(code), 0) << word.reading.Text() << ": " << code;
    std::string meaning = MeaningText(word);
    EXPECT_NE(meaning.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(meaning.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                        "abcdefghijklmnopqrstuvwxyz{|}~"),
              std::string::npos);
  }
  // More than 20 * (pages - 1) real words means the last page holds at least one.
  EXPECT_GT(wordCount, 20 * (pages - 1));
}

// The .err file holds only record 0, and the .cfg file exactly one settings record. The set starts
// with no password, valid and distinct colours, page 1 only, hiragana conversion on and the beep
// on.
TEST_P(ShippedDataSet, ProblemFileSettingsAndExplanations) {
  EXPECT_EQ(ReadFileBytes(dataSet + ".err").size(), static_cast<size_t>(wordRecordSize));  // record 0 alone

  std::vector<uint8_t> cfg = ReadFileBytes(dataSet + ".cfg");
  ASSERT_EQ(cfg.size(), static_cast<size_t>(settingsRecordSize));
  SettingsRecordBytes bytes;
  std::copy(cfg.begin(), cfg.end(), bytes.begin());
  SettingsRecord settings = DecodeSettingsRecord(bytes);
  EXPECT_EQ(settings.passwordField.length, 69);
  EXPECT_FALSE(PasswordIsSet(settings.passwordField.Text()));
  EXPECT_TRUE(PasswordMatches("", settings.passwordField.Text()));
  for (int16_t colour : {settings.graphicBackground, settings.graphicColour, settings.textBackground, settings.textColour}) {
    EXPECT_GE(colour, 0);
    EXPECT_LE(colour, 15);
  }
  EXPECT_NE(settings.graphicBackground, settings.graphicColour);
  // The text background is compared modulo 8, because the console shows only 8 backgrounds.
  EXPECT_NE(settings.textBackground % 8, settings.textColour);  // the console shows only 8 backgrounds
  EXPECT_EQ(settings.pageFrom, 1);
  EXPECT_EQ(settings.pageTo, 1);
  EXPECT_EQ(settings.convertToHiragana, 'y');
  EXPECT_EQ(settings.beepOnError, 'y');

  std::vector<uint8_t> txt = ReadFileBytes(dataSet + ".txt");
  std::string text(txt.begin(), txt.end());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  size_t lines = 0;
  // Each line must end in CR LF. Any text left without one fails the ASSERT. Each line is at most
  // 78 printable characters, and there must be at least 220 lines.
  for (size_t start = 0; start < text.size(); ++lines) {
    size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 78u) << "line " << lines + 1;  // two blanks of indent, then the line
    EXPECT_EQ(line.find_first_of("\r\n\t\f"), std::string::npos) << "line " << lines + 1;
    for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << "line " << lines + 1;
    start = end + 2;
  }
  EXPECT_GE(lines, 22u * 10);
}

// The English-to-Japanese drill shows a meaning and asks for its word: no two
// words may share one, in any letter case; and the meaning drill must accept
// each item of every meaning.
TEST_P(ShippedDataSet, EveryMeaningIsUniqueAndEachItemAnswerable) {
  // Meanings are keyed in upper case, so two that differ only in case count as the same. Items are
  // the text before the first double blank, split at ", ". For example, "dog, hound  x" gives
  // "dog" and "hound", and each item must be accepted by MatchMeaning.
  std::map<std::string, int> seen;
  std::vector<WordRecord> words = ReadWords(".dct");
  for (size_t w = 1; w < words.size(); ++w) {
    if (IsEmptyEntry(words[w])) continue;
    std::string meaning = MeaningText(words[w]);
    std::string key = meaning;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto [at, fresh] = seen.emplace(key, static_cast<int>(w));
    EXPECT_TRUE(fresh) << "words " << at->second << " and " << w << " share \"" << meaning << "\"";
    std::string items = meaning.substr(0, meaning.find("  "));
    for (size_t start = 0; start < items.size();) {
      size_t end = std::min(items.find(", ", start), items.size());
      EXPECT_TRUE(MatchMeaning(items.substr(start, end - start), meaning)) << "word " << w << ": " << meaning;
      start = end + 2;
    }
  }
  EXPECT_GT(seen.size(), 20u);
}

// The program opens a copy of the set and runs each drill, from pages and in
// review, to a defined end that leaves the files sound.
TEST_P(ShippedDataSet, OpensAndDrillsInTheProgram) {
  // The five files are copied to a temporary set, so the files in data/ are never written. The
  // clock is fixed for the run. CheckDataSet compares the files after the run with the copy read
  // before it, and the drills must leave a .rev file.
  const std::string dir = MakeTempDirectory();
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"})
    std::filesystem::copy_file(dataSet + ext, dir + "/set" + ext);
  const std::string copy = dir + "/set";
  DataSetFiles before = ReadDataSetFiles(copy);
  SessionOptions options;
  options.now = "2026-03-02T10:00";
  SessionResult r = RunSession(" 1abc\\rq 2abc\\rq 3abc\\rq 4r91    abc\\rq 9n", {copy}, options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.Count("mode graphics"), 4);
  for (const std::string& fault : CheckDataSet(copy, before)) ADD_FAILURE() << fault;
  EXPECT_TRUE(std::filesystem::exists(copy + ".rev"));
}

// Test names may hold only letters, digits and underscores, so "grades5-6" becomes "grades5_6".
INSTANTIATE_TEST_SUITE_P(Data, ShippedDataSet, testing::ValuesIn(ShippedDataSets()),
                         [](const testing::TestParamInfo<std::string>& set) {
                           std::string name;
                           for (char c : set.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Pins the exact sets in data/ and their order, busy first.
TEST(ShippedDataSets, TheCourseIsInData) {
  EXPECT_EQ(ShippedDataSets(), (std::vector<std::string>{"busy", "grades5-6", "secondary1", "secondary2", "secondary3",
                                                         "secondary4"}));
}

}  // namespace
