#pragma once
// What the review tests share: a loaded fixture data set, moments on review
// days, and a look into a history file with SQLite itself.
#include <sqlite3.h>

#include <string>

#include "common/program_state.h"
#include "control/startup.h"
#include "platform/process.h"
#include "review/review.h"
#include "review/word_key.h"
#include "support/fixture.h"

// Writes the data set into a fresh directory and loads it as start-up does;
// returns the data-set name.
inline std::string LoadReviewSet(const FixtureDataSet& set) {
  programState.dataSetName = WriteDataSet(set, MakeTempDirectory());
  SetFreeMemoryOverride(1 << 20);
  LoadDataSet();
  programState.pageFrom = set.pageFrom;
  programState.pageTo = set.pageTo;
  return programState.dataSetName;
}

// A data set of n numbered words on whole pages, all pages in range.
inline FixtureDataSet NumberedSet(int n) {
  FixtureDataSet set;
  for (int i = 1; i <= n; ++i) set.words.push_back(NumberedWord(i));
  set.glyphs = StandardGlyphs(n);
  set.pageTo = static_cast<int16_t>((n + 19) / 20);
  return set;
}

// hour:minute local time (UTC+1) on review day `day`; hours 0 to 3 are
// given as 24 to 27 of the day, as they count for it.
inline LocalTime OnDay(int32_t day, int hour = 12, int minute = 0) {
  constexpr int32_t offset = 3600;
  return {int64_t{day} * 86400 + hour * 3600 + minute * 60 - offset, offset};
}

// The first value of a query on a history file, opened by SQLite alone.
inline std::string QueryHistory(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value = "<no row>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      value = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    } else if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      value = text ? reinterpret_cast<const char*>(text) : "NULL";
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Answers a word as a drill does after asking it: the word in currentWord.
inline void Answer(ReviewDrill drill, int16_t word, bool right, const LocalTime& when, int answerMs = 4000) {
  programState.currentWord = ReadDictionaryWord(word);
  RecordReviewAnswer(drill, word, right ? "right" : "wrong", right, when, answerMs);
}

// Closes the history at the end of the scope, as the program does at its end.
struct ScopedHistoryClose {
  ScopedHistoryClose() = default;
  ScopedHistoryClose(const ScopedHistoryClose&) = delete;
  ScopedHistoryClose& operator=(const ScopedHistoryClose&) = delete;
  ~ScopedHistoryClose() { CloseHistory(); }
};
