#pragma once
// Tiny data sets built by code, byte-exact to the file formats, in a fresh
// temporary directory per test.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"

struct FixtureWord {
  std::array<std::string, 8> codes;
  std::string reading;
  std::string meaning;
};

struct FixtureGlyph {
  std::string code;
  std::string hexDigits;  // up to 64 digits; the rest are 0
};

struct FixtureDataSet {
  // Settings: readable defaults.
  int16_t graphicBackground = 1;
  int16_t graphicColour = 15;
  int16_t textBackground = 1;
  int16_t textColour = 14;
  int16_t pageFrom = 1;
  int16_t pageTo = 1;
  char convertToHiragana = 'y';
  char beepOnError = 'y';
  std::string passwordField;  // empty: PackPassword("")
  std::vector<FixtureGlyph> glyphs;  // record 0 first; empty: a small default set
  std::vector<FixtureWord> words;    // words 1..N (record 0 is added)
  std::vector<FixtureWord> problems; // problem words 1..M (record 0 is added)
  std::vector<std::string> explanationLines;
  bool padToWholePages = true;  // fill the last page with empty entries
};

// A new empty directory under the system's temporary directory.
std::string MakeTempDirectory();

// Works in a directory until the end of the scope, then goes back.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& directory);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::string previous;
};
// Writes the five files; returns the data-set name (path and base name).
std::string WriteDataSet(const FixtureDataSet& set, const std::string& directory, const std::string& base = "set");
// Glyphs: record 0, the 71 hiragana codes of the kana chart at 1..71, small
// kana at 72..75, katakana at 76..146, then kanji 1..kanjiCount; each glyph
// a distinct simple pattern.
std::vector<FixtureGlyph> StandardGlyphs(int kanjiCount);
// The hiragana codes of the kana chart in record order 1..71.
const std::vector<std::string>& KanaChartCodes();
// A numbered word "word N" whose glyphs are kanji N.
FixtureWord NumberedWord(int n);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
