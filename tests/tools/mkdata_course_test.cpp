// The course of data sets against its Debian sources: every kanji of
// KANJIDIC's grades 1-6 and 8 taught by exactly one set, and data/ holding
// exactly what tangocho-mkdata makes. Skipped where the source packages
// (make dataset-deps) are not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "course.h"
#include "font_reader.h"
#include "glyphs/glyph_hex.h"
#include "kanji_selection.h"
#include "support/fixture.h"
#include "support/process.h"

namespace {

// The paths where the Debian packages install the font, KANJIDIC, EDICT and IPAdic; both tests
// skip unless all four exist.
const std::string font = "/usr/share/unifont/unifont_jp.hex";
const std::string kanjidic = "/usr/share/edict/kanjidic";
const std::string edict = "/usr/share/edict/edict";
const std::string ipadic = "/usr/share/mecab/dic/ipadic";
// TANGOCHO_SOURCE_DIR comes from the build, so data/ is the checked-in directory that both tests
// compare against.
const std::string data = std::string(TANGOCHO_SOURCE_DIR) + "/data";

// Only checks that the paths exist, not what they hold; one missing path is enough to skip.
bool SourcesInstalled() {
  for (const std::string& path : {font, kanjidic, edict, ipadic})
    if (!std::filesystem::exists(path)) return false;
  return true;
}

// Reads the whole file as raw bytes; a file that cannot be opened fails the expectation and yields
// an empty vector, which the size assertions that follow then report.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Course, EveryKanjiOfGrades1To6And8IsTaughtByExactlyOneSet) {
  if (!SourcesInstalled()) GTEST_SKIP() << "the Debian source packages are not installed (make dataset-deps)";
  std::ifstream in(kanjidic, std::ios::binary);
  std::vector<KanjiInfo> all = ReadKanjidic(in);
  std::set<char32_t> expected;
  for (const KanjiInfo& k : all)
    if ((k.grade >= 1 && k.grade <= 6) || k.grade == 8) expected.insert(k.character);
  // The count is pinned so that a different installed KANJIDIC shows up here rather than as a
  // quiet change of the course.
  EXPECT_EQ(expected.size(), 2132u);

  Font glyphs = ReadFontFile(font);
  int withoutGlyph = 0;
  // withoutGlyph is filled in with the number of selected kanji the font cannot draw, and the test
  // requires it to be zero.
  std::vector<CourseSetPlan> course = PlanCourse(all, glyphs, &withoutGlyph);
  EXPECT_EQ(withoutGlyph, 0);
  std::map<char32_t, std::string> taughtBy;
  for (const CourseSetPlan& set : course) {
    SCOPED_TRACE(set.name);
    for (char32_t k : set.own) {
      // emplace leaves fresh false when an earlier set already holds the kanji, and at then points
      // at that set's name for the message.
      auto [at, fresh] = taughtBy.emplace(k, set.name);
      EXPECT_TRUE(fresh) << "U+" << std::hex << static_cast<unsigned>(k) << " also in " << at->second;
    }
    // The set's file ends with its own kanji, in their order, drawn from the font.
    std::vector<uint8_t> sym = Bytes(data + "/" + set.name + ".sym");
    // Integer division counts only whole records; a trailing partial record is not counted.
    const size_t records = sym.size() / glyphRecordSize;
    ASSERT_LE(records, 922u);
    // In the glyph plan, record 152 is the first kanji code, so a set's file needs at least those
    // 152 leading records plus one for each of its own kanji.
    ASSERT_GE(records, 152 + set.own.size());
    for (size_t n = 0; n < set.own.size(); ++n) {
      // The own kanji take the last set.own.size() records: with 200 records and 5 own kanji,
      // kanji n sits at record 195 + n.
      const size_t record = records - set.own.size() + n;
      // Bytes 5 to 70 of a record, 66 in all, are compared with the 64 hex digits and CR LF that
      // EncodeGlyphHex writes.
      std::string bitmap(sym.begin() + static_cast<long>(record * glyphRecordSize + 5),
                         sym.begin() + static_cast<long>(record * glyphRecordSize + 71));
      ASSERT_EQ(bitmap, EncodeGlyphHex(ToGlyphBitmap(glyphs.at(set.own[n])))) << "record " << record;
    }
  }
  // Each expected kanji is checked to be present, and the sizes are equal, so the kanji taught are
  // exactly the expected ones.
  EXPECT_EQ(taughtBy.size(), expected.size());
  for (char32_t k : expected) EXPECT_EQ(taughtBy.count(k), 1u) << "U+" << std::hex << static_cast<unsigned>(k);
  EXPECT_EQ(course.front().name, "busy");
}

// `make dataset` run again gives data/ byte for byte, but for the random
// filler of each settings file's password field.
TEST(Course, DataHoldsExactlyWhatTheBuilderMakes) {
  if (!SourcesInstalled()) GTEST_SKIP() << "the Debian source packages are not installed (make dataset-deps)";
  // A fresh directory, so only the builder's output is listed in it.
  const std::string out = MakeTempDirectory();
  // The paths that come from the build are shell-quoted, while the fixed Debian paths are passed
  // as written; the builder's output is discarded and only its exit status counts.
  const std::string command = ShellQuote(TANGOCHO_MKDATA_PROGRAM) + " --course " + ShellQuote(out) + " --font " +
                              font + " --kanjidic " + kanjidic + " --edict " + edict + " --ipadic " + ipadic +
                              " --corrections " + ShellQuote(std::string(TANGOCHO_SOURCE_DIR) +
                                                             "/tools/mkdata/corrections.tsv") +
                              " --explanations " +
                              ShellQuote(std::string(TANGOCHO_SOURCE_DIR) + "/tools/mkdata/explanations.txt") +
                              " >/dev/null";
  ASSERT_EQ(RunCommand(command), 0) << command;
  std::set<std::string> made, shipped;
  for (const auto& e : std::filesystem::directory_iterator(out)) made.insert(e.path().filename().string());
  // SOURCES.md sits in data/ without being built, so it is kept out of both the name and byte
  // comparisons.
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename() != "SOURCES.md") shipped.insert(e.path().filename().string());
  EXPECT_EQ(made, shipped);
  for (const std::string& name : made) {
    std::vector<uint8_t> fresh = Bytes(out + "/" + name), committed = Bytes(data + "/" + name);
    // Only names ending in .cfg are settings files; the same password region is zeroed in both
    // copies before they are compared.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".cfg") {
      // The sizes are checked before masking, so a difference in length is not lost behind the
      // zeroed bytes.
      ASSERT_EQ(fresh.size(), committed.size()) << name;
      // Byte 0 is the field's length; bytes 1-69 the password and its filler.
      std::fill(fresh.begin() + 1, fresh.begin() + 70, 0);
      std::fill(committed.begin() + 1, committed.begin() + 70, 0);
    }
    // The vectors are compared whole; the message names the file and the target that rebuilds
    // data/.
    EXPECT_TRUE(fresh == committed) << name << " differs from what tangocho-mkdata makes: make dataset";
  }
}

}  // namespace
