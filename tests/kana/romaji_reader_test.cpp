/*
 * Tests ReadRomajiKana, the reader of typed answers, on its own and against the strict rules of
 * ConvertRomaji. A typed answer and a stored reading count as the same when both read to equal
 * kana strings. KanaGlyphCodes turns such a string into glyph codes, which the tests print and
 * compare. A text that holds no kana reads as std::nullopt. The last test walks the word records
 * of the shipped busy.dct and requires the reader to agree with the strict rules wherever those
 * convert a reading completely.
 */
#include "kana/romaji_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "kana/romaji_rules.h"
#include "support/fixture.h"

namespace {

// Kana as their codes, "ki xo u", or "-" when the text reads as no kana.
std::string Spelled(std::string_view romaji) {
  std::optional<std::string> kana = ReadRomajiKana(romaji);
  if (!kana) return "-";
  std::string out;
  for (const GlyphCode& code : KanaGlyphCodes(*kana)) {
    std::string text = code;
    // Glyph codes are padded with spaces to three characters, and the trailing spaces are cut
    // here, so "u  " prints as "u". For a code of all spaces, npos + 1 wraps to 0 and the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    out += (out.empty() ? "" : " ") + text;
  }
  return out;
}

struct Pair {
  const char* typed;
  const char* stored;
  // Whether the typed and the stored text must read to identical kana.
  bool same;
};

// Typed answers against stored readings: the same kana or not.
const Pair pairs[] = {
    // Seen wrong in review before the reader.
    {"denwa", "den'wa", true},
    {"senta-", "sentaa", true},
    {"goruhu", "gorufu", true},
    {"tiimu", "chiimu", true},
    {"chanpion", "champion", true},
    {"Geemusentaa", "geemusentaa", true},
    {" korekara", "korekara", true},
    {"korekara  ", "korekara", true},
    {"KoReKaRa", "korekara", true},
    // Kunrei and Nihon-shiki spellings.
    {"sinbun", "shinbun", true},
    {"tikara", "chikara", true},
    {"tukue", "tsukue", true},
    {"huyu", "fuyu", true},
    {"zisyo", "jisho", true},
    {"zyuu", "juu", true},
    {"tyotto", "chotto", true},
    {"syasin", "shashin", true},
    {"hanadi", "hanaji", true},
    {"tudukeru", "tsuzukeru", true},
    {"dyuu", "juu", true},
    {"wo", "o", true},
    {"kyuu", "kyuu", true},
    {"zassi", "zasshi", true},
    {"matti", "macchi", true},
    {"maccha", "matcha", true},
    // The syllabic n.
    {"kinben", "kinben", true},
    {"shimbun", "shinbun", true},
    {"shinbun", "shimbun", true},
    {"konnichiwa", "kon'nichiwa", true},
    {"kin'en", "kin'en", true},
    {"kinen", "kin'en", false},
    {"hon'ya", "hon'ya", true},
    {"honya", "hon'ya", false},
    {"sanpo", "sampo", true},
    {"un'yoo", "unyoo", false},
    // The long-vowel mark, and the long o as the strict rules write it.
    {"bi-ru", "biiru", true},
    {"ko-hi-", "koohii", true},
    {"to-kyo-", "tookyoo", true},
    {"toukyou", "tookyoo", true},
    {"o-kii", "ookii", true},
    {"oukii", "ookii", false},
    {"sentaa-", "sentaa", false},
    // Apostrophes that change nothing.
    {"den'wa", "denwa", true},
    {"ta'be'ru", "taberu", true},
    // Different kana stay different.
    {"biru", "biiru", false},
    {"ojisan", "ojiisan", false},
    {"tabero", "taberu", false},
    {"kite", "kitte", false},
    {"shinbun", "shinbu", false},
};

TEST(RomajiReader, TypedAndStoredReadingsReadAsTheSameKanaOrNot) {
  for (const Pair& p : pairs) {
    std::optional<std::string> typed = ReadRomajiKana(p.typed);
    std::optional<std::string> stored = ReadRomajiKana(p.stored);
    // Both sides must read as kana at all; the ASSERT ends the test at the first pair that does
    // not.
    ASSERT_TRUE(typed && stored) << p.typed << " / " << p.stored;
    // Equality is judged on the whole kana strings; the spelled codes only make a failure
    // readable.
    EXPECT_EQ(*typed == *stored, p.same) << p.typed << " (" << Spelled(p.typed) << ") against " << p.stored << " ("
                                        << Spelled(p.stored) << ")";
  }
}

TEST(RomajiReader, ReadsKanaSyllableBySyllable) {
  // Expected codes with their padding cut. For example, kin'en reads ki n e n, while kinen reads
  // ki ne n, because the apostrophe keeps the n from joining the vowel after it.
  const std::pair<const char*, const char*> cases[] = {
      {"tookyoo", "to u ki xo u"},
      {"ookii", "o o ki i"},
      {"senta-", "se n ta a"},
      {"n-", "n ~"},
      {"kitte", "ki tt te"},
      {"matcha", "ma tt chi xa"},
      {"kin'en", "ki n e n"},
      {"kinen", "ki ne n"},
      {"hon desu", "ho n de su"},
      {"kye", "ki xe"},
      {"shefu", "shi xe fu"},
      {"nn", "n n"},
  };
  for (const auto& [romaji, codes] : cases) EXPECT_EQ(Spelled(romaji), codes) << romaji;
}

TEST(RomajiReader, TextsThatAreNoKanaReadAsNothing) {
  // Empty and blank texts read as nothing. So do stray consonants and texts holding letters or
  // signs that form no syllable the reader knows.
  for (const char* text : {"", "   ", "x", "kk", "ky", "hello!", "qa", "ka1", "ta, te", "la", "vu"})
    EXPECT_EQ(Spelled(text), "-") << '"' << text << '"';
}

// Whatever the strict rules convert, the reader reads as the same kana:
// every reading of the shipped data set.
TEST(RomajiReader, ReadsEveryReadingTheStrictRulesConvertAsTheyDo) {
  // busy.dct is read as a run of fixed-size word records; the loop starts at the second record, so
  // the file must hold at least two.
  std::vector<uint8_t> bytes = ReadFileBytes(std::string(TANGOCHO_SOURCE_DIR) + "/data/busy.dct");
  const size_t size = wordRecordSize;
  ASSERT_GE(bytes.size(), 2 * size);
  int compared = 0;
  // The condition drops any trailing partial record.
  for (size_t at = size; at + size <= bytes.size(); at += size) {
    WordRecordBytes record{};
    std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size),
              record.begin());
    const std::string reading = DecodeWordRecord(record).reading.Text();
    HiraganaConversion strict = ConvertRomaji(reading);
    // Only readings that the strict rules convert completely are compared. Others, such as
    // "denwa", which stops at 3 under those rules, are skipped.
    if (!strict.complete) continue;
    std::optional<std::string> kana = ReadRomajiKana(reading);
    ASSERT_TRUE(kana) << reading;
    EXPECT_EQ(KanaGlyphCodes(*kana), strict.codes) << reading;
    ++compared;
  }
  // Guards against a run that skips nearly every record and so proves little.
  EXPECT_GT(compared, 500);
}

}  // namespace
