#include "review/history_summary.h"

#include <sys/stat.h>

#include "review/history_store.h"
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
  // A link is not followed: the file read is the one named.
  if (::lstat(historyFile.c_str(), &info) != 0) {
    error = "no history";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "it is not a regular file";
    return false;
  }
  // A history handed over from elsewhere is checked as review checks it, and
  // its failure lines stay off standard error: the list says them itself.
  EchoHistoryFailures(false);
  bool read = false;
  try {
    Database database;
    // Read-only and without creating: a list never leaves a file behind.
    database.Open(historyFile, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    MakeConnectionDefensive(database);
    if (SingleInt(database, "PRAGMA application_id") != historyApplicationId) throw HistoryError(notOurs);
    CheckHistorySchema(database);
    summary.answers = SingleInt(database, "SELECT count(*) FROM review");
    Statement due(database, "SELECT count(DISTINCT word) FROM card WHERE due_day <= ?1");
    due.Bind(1, int64_t{today});
    summary.wordsDue = due.Step() ? due.Int(0) : 0;
    read = true;
  } catch (const HistoryError& refused) {
    // The line names the file; the list names it already.
    const std::string line = refused.what();
    const size_t reason = line.find(": ");
    error = reason == std::string::npos ? line : line.substr(reason + 2);
  } catch (const SqliteFailure& failure) {
    int primary = failure.code & 0xFF;
    error = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? "in use by a running Tangocho"
                                                               : HistoryReason(failure, historyFile);
  }
  EchoHistoryFailures(true);
  return read;
}
