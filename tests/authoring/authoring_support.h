#pragma once
// Shared by the authoring tests: a small data set, finding a screen of a
// session by what it shows, and records read straight from a file.
#include <string>
#include <vector>

#include "common/password.h"
#include "support/fixture.h"
#include "support/session.h"

// 20 numbered words, the standard glyphs with 40 kanji, and this password.
inline FixtureDataSet AuthoringSet(const std::string& password = "") {
  FixtureDataSet set;
  for (int n = 1; n <= 20; ++n) set.words.push_back(NumberedWord(n));
  set.glyphs = StandardGlyphs(40);
  if (!password.empty()) set.passwordField = PackPassword(password);
  return set;
}

// The first screen from `from` on whose row (counted from 1) is this text; -1 if none.
inline int ScreenWithRow(const SessionResult& r, int row, const std::string& text, int from = 0) {
  for (int i = from; i + 1 < static_cast<int>(r.screens.size()); ++i)
    if (r.Rows(i)[static_cast<size_t>(row - 1)] == text) return i;
  return -1;
}

inline std::vector<uint8_t> RecordOf(const std::string& path, int recordSize, int n) {
  std::vector<uint8_t> all = ReadFileBytes(path);
  size_t start = static_cast<size_t>(n * recordSize);
  if (all.size() < start + static_cast<size_t>(recordSize)) return {};
  return std::vector<uint8_t>(all.begin() + static_cast<long>(start),
                              all.begin() + static_cast<long>(start) + recordSize);
}
