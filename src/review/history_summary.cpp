#include "review/history_summary.h"

#include <sys/stat.h>

#include "review/sqlite_db.h"

namespace {

// The application id of Tangocho's histories ("Tang").
constexpr int64_t historyApplicationId = 0x54616E67;

int64_t SingleInt(Database& database, const char* sql) {
  Statement statement(database, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

}  // namespace

bool ReadHistorySummary(const std::string& historyFile, int32_t today, HistorySummary& summary, std::string& error) {
  struct stat info {};
  if (stat(historyFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "no history";
    return false;
  }
  try {
    Database database;
    // Read-only and without creating: a list never leaves a file behind.
    database.Open(historyFile, SQLITE_OPEN_READONLY);
    if (SingleInt(database, "PRAGMA application_id") != historyApplicationId ||
        SingleInt(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('card', 'review')") != 2) {
      error = "not a review history of Tangocho";
      return false;
    }
    summary.answers = SingleInt(database, "SELECT count(*) FROM review");
    Statement due(database, "SELECT count(DISTINCT word) FROM card WHERE due_day <= ?1");
    due.Bind(1, int64_t{today});
    summary.wordsDue = due.Step() ? due.Int(0) : 0;
    return true;
  } catch (const SqliteFailure& failure) {
    int primary = failure.code & 0xFF;
    error = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? "in use by a running Tangocho"
            : primary == SQLITE_NOTADB                         ? "not a review history of Tangocho"
                                                               : "cannot be read: " + failure.message;
    return false;
  }
}
