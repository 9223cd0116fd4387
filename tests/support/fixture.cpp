/*
 * Builds a data set on disk from a FixtureDataSet using the record encoders: one settings record,
 * a dictionary and a problem file that each begin with an empty entry, a glyph file and an
 * explanation text. StandardGlyphs and NumberedWord supply a default alphabet and numbered words
 * whose first code names a kanji glyph. PatternFor gives each glyph a bitmap built from its record
 * number. Other helpers make a temporary directory, switch the working directory for a scope, and
 * read or write whole files as bytes.
 */
#include "support/fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/password.h"
#include "glyphs/glyph_hex.h"

namespace {

void WriteRecords(const std::string& path, const std::vector<uint8_t>& bytes) { WriteFileBytes(path, bytes); }

template <size_t N>
void Append(std::vector<uint8_t>& out, const std::array<uint8_t, N>& record) {
  out.insert(out.end(), record.begin(), record.end());
}

WordRecord ToRecord(const FixtureWord& w) { return MakeWordRecord(w.codes, w.reading, w.meaning); }

// Eight empty codes with empty reading and meaning; used as record 0 and as page padding.
WordRecord EmptyEntry() { return MakeWordRecord({"", "", "", "", "", "", "", ""}, "", ""); }

// A pattern that differs for every record number: a diagonal and the number's bits.
std::string PatternFor(int n) {
  // Draws the diagonal from (1,1) to (16,16), then adds cell (bit + 3, 1) for each of the low ten
  // bits of n that is set. For example, n = 5 adds (3,1) and (5,1), and n = 1029 draws the same
  // pattern as 5.
  GlyphBitmap b;
  for (int i = 1; i <= 16; ++i) b.Set(i, i, true);
  for (int bit = 0; bit < 10; ++bit)
    if ((n >> bit) & 1) b.Set(bit + 3, 1, true);
  // Only the first 64 hex digits are kept, which is the length WriteDataSet pads every bitmap to.
  return EncodeGlyphHex(b).substr(0, 64);
}

}  // namespace

std::string MakeTempDirectory() {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp fills in the six X characters in place, so pattern holds the new path on success.
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/tangocho-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  return pattern;
}

// The old directory is saved before the change so the destructor can go back to it.
ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& directory)
    : previous(std::filesystem::current_path().string()) {
  std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() { std::filesystem::current_path(previous); }

const std::vector<std::string>& KanaChartCodes() {
  // Built once, on the first call.
  static const std::vector<std::string> codes = {
      "a",  "i",   "u",   "e",  "o",  "ka", "ki", "ku", "ke", "ko", "sa",  "shi", "su", "se", "so",
      "ta", "chi", "tsu", "te", "to", "na", "ni", "nu", "ne", "no", "ha",  "hi",  "fu", "he", "ho",
      "ma", "mi",  "mu",  "me", "mo", "ga", "gi", "gu", "ge", "go", "za",  "ji",  "zu", "ze", "zo",
      "da", "dji", "dzu", "de", "do", "ba", "bi", "bu", "be", "bo", "pa",  "pi",  "pu", "pe", "po",
      "ya", "yu",  "yo",  "ra", "ri", "ru", "re", "ro", "wa", "wo", "n"};
  return codes;
}

std::vector<FixtureGlyph> StandardGlyphs(int kanjiCount) {
  std::vector<FixtureGlyph> glyphs;
  // Record 0 has a code of three spaces.
  glyphs.push_back({"   ", PatternFor(0)});
  for (const std::string& code : KanaChartCodes()) glyphs.push_back({code, ""});
  for (const char* code : {"xa", "xu", "xo", "tt"}) glyphs.push_back({code, ""});
  for (const std::string& code : KanaChartCodes()) {
    std::string upper = code;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    glyphs.push_back({upper, ""});
  }
  for (const char* code : {"XA", "XU", "XO", "TT", "~"}) glyphs.push_back({code, ""});
  for (int k = 1; k <= kanjiCount; ++k) glyphs.push_back({std::to_string(k), ""});
  // Patterns are assigned after all codes are in place so each one follows the final record
  // number. The records run 0, the 71 kana at 1..71, 72..75, the upper-case kana at 76..146 and
  // 147..151, so kanji k lands at record 151 + k.
  for (size_t i = 1; i < glyphs.size(); ++i) glyphs[i].hexDigits = PatternFor(static_cast<int>(i));
  return glyphs;
}

FixtureWord NumberedWord(int n) {
  // The first code is the decimal number, so NumberedWord(7) refers to glyph code "7", which
  // StandardGlyphs gives to kanji 7.
  return FixtureWord{{std::to_string(n), "", "", "", "", "", "", ""}, "word" + std::to_string(n), "meaning " + std::to_string(n)};
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty vector rather than an error.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream state catches a failed open as well as a failed write.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string WriteDataSet(const FixtureDataSet& set, const std::string& directory, const std::string& base) {
  std::string name = directory + "/" + base;

  SettingsRecord settings;
  // An empty field is stored as the packed empty password.
  settings.passwordField.Assign(set.passwordField.empty() ? PackPassword("") : set.passwordField);
  settings.graphicBackground = set.graphicBackground;
  settings.graphicColour = set.graphicColour;
  settings.textBackground = set.textBackground;
  settings.textColour = set.textColour;
  settings.pageFrom = set.pageFrom;
  settings.pageTo = set.pageTo;
  settings.convertToHiragana = set.convertToHiragana;
  settings.beepOnError = set.beepOnError;
  std::vector<uint8_t> cfg;
  Append(cfg, EncodeSettingsRecord(settings));
  WriteRecords(name + ".cfg", cfg);

  std::vector<uint8_t> dct;
  Append(dct, EncodeWordRecord(EmptyEntry()));
  for (const FixtureWord& w : set.words) Append(dct, EncodeWordRecord(ToRecord(w)));
  // Record 0 is not counted in the padding. For example, 45 words give 3 pages and 15 empty
  // entries, making 60; 0 words still give one page of 20 empty entries.
  if (set.padToWholePages) {
    size_t n = set.words.size();
    size_t pages = n == 0 ? 1 : (n - 1) / 20 + 1;
    for (size_t i = n; i < pages * 20; ++i) Append(dct, EncodeWordRecord(EmptyEntry()));
  }
  WriteRecords(name + ".dct", dct);

  std::vector<uint8_t> err;
  Append(err, EncodeWordRecord(EmptyEntry()));
  for (const FixtureWord& w : set.problems) Append(err, EncodeWordRecord(ToRecord(w)));
  WriteRecords(name + ".err", err);

  std::vector<uint8_t> sym;
  // An empty glyph list falls back to StandardGlyphs(40).
  std::vector<FixtureGlyph> glyphs = set.glyphs.empty() ? StandardGlyphs(40) : set.glyphs;
  for (const FixtureGlyph& g : glyphs) {
    GlyphRecord r;
    r.code.Assign(PadText(g.code, 3));
    std::string digits = g.hexDigits;
    // Shorter bitmaps are padded with '0' and longer ones cut to 64 digits, then CRLF is added.
    digits.resize(64, '0');
    r.bitmap.Assign(digits + "\r\n");
    Append(sym, EncodeGlyphRecord(r));
  }
  WriteRecords(name + ".sym", sym);

  std::string text;
  for (const std::string& line : set.explanationLines) text += line + "\r\n";
  // Every line, the last one included, ends in CRLF.
  WriteRecords(name + ".txt", std::vector<uint8_t>(text.begin(), text.end()));
  return name;
}
