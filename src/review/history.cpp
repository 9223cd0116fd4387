// The history file DATASET.rev: opening (and creating) it, its lock, its
// meta table, and the one line that every failure of it ends in.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <unordered_map>

#include "review/history_store.h"
#include "review/scheduler_parameters.h"

namespace {

struct OpenedHistory {
  Database database;
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements;
};

std::unique_ptr<OpenedHistory> opened;
std::string failureName = ".rev";
uint64_t generation = 0;
bool echoFailures = true;
std::optional<std::string> openingNotice;

void RollBackIfOpen(Database& database) {
  if (database.IsOpen() && !sqlite3_get_autocommit(database.Handle()))
    sqlite3_exec(database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int64_t SingleInt(Database& database, const char* sql) {
  Statement statement(database, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

// SQLite's quick check of every page, finished before anything is changed.
bool FoundWhole(Database& database) {
  Statement check(database, "PRAGMA quick_check(1)");
  return check.Step() && check.Text(0) == "ok";
}

void CreateSchema(Database& database) {
  database.Execute("PRAGMA application_id = 1415671399;");
  database.Execute(historyTablesSql);
  Statement put(database, "INSERT INTO meta(key, value) VALUES (?1, ?2)");
  const std::pair<const char*, std::string> values[] = {
      {"schema_version", std::to_string(historySchemaVersion)},
      {"desired_retention", "0.90"},
      {"new_words_per_day", "20"},
      {"scheduler", "FSRS-6"},
      {"parameters", FormatFsrsWeights(fsrsParameters)},
  };
  for (const auto& [key, value] : values) {
    put.Reset();
    put.Bind(1, std::string_view(key)).Bind(2, std::string_view(value));
    put.Step();
  }
}

}  // namespace

// SQLite's defensive settings: no trigger or view runs, no function of the
// schema is trusted, the schema cannot be written to, damaged cells are
// caught as they are read.
void MakeConnectionDefensive(Database& database) {
  sqlite3* handle = database.Handle();
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  database.Execute("PRAGMA cell_size_check = ON; PRAGMA trusted_schema = OFF;");
}

HistoryError HistoryFailure(const std::string& reason) {
  std::string shown = failureName.substr(failureName.find_last_of('/') + 1);
  HistoryError error(shown + ": " + reason, failureName + ": " + reason);
  // The whole path, which the screen leaves out, goes to standard error.
  if (echoFailures) std::fprintf(stderr, "tangocho: %s\n", error.wholeLine.c_str());
  return error;
}

void EchoHistoryFailures(bool echo) { echoFailures = echo; }

bool HistoryExists(const std::string& dataSetName) {
  struct stat info {};
  return ::lstat((dataSetName + ".rev").c_str(), &info) == 0;
}

std::optional<std::string> TakeHistoryNotice() {
  std::optional<std::string> notice;
  notice.swap(openingNotice);
  return notice;
}

void OpenHistory(const std::string& dataSetName) {
  CloseHistory();
  openingNotice.reset();
  std::string path = dataSetName + ".rev";
  failureName = path;
  bool existed = true;
  auto history = std::make_unique<OpenedHistory>();
  Database& database = history->database;
  CardRepairs repairs;
  try {
    try {
      CheckHistoryBeforeOpening(path, existed);
      // One thread uses the connection: no locking of SQLite's own mutexes
      // per call. A link is refused: the file written is the one named.
      database.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW |
                              (existed ? 0 : SQLITE_OPEN_CREATE));
      MakeConnectionDefensive(database);
      if (sqlite3_db_readonly(database.Handle(), "main") == 1)
        throw HistoryFailure("it cannot be written (the file is read-only)");
      sqlite3_busy_timeout(database.Handle(), 0);
      // The lock is taken by the first transaction and held until the
      // history is closed; a transaction that changes nothing writes nothing.
      database.Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL;");
      database.Execute("BEGIN EXCLUSIVE");
      if (SingleInt(database, "SELECT count(*) FROM sqlite_schema") == 0) {
        CreateSchema(database);
        MakeHistoryTotals(database, true);
      } else {
        // Nothing is written until the file has passed as a history of ours.
        CheckHistorySchema(database);
        std::vector<int64_t> damaged = FindDamagedCards(database);
        if (!damaged.empty() || HistoryTotalsNeedRemaking(database)) {
          // Cards and totals are made again from the answers: only from a
          // file that SQLite finds whole.
          if (!FoundWhole(database)) throw HistoryFailure(damagedReason);
          repairs = RebuildDamagedCards(database, damaged);
          MakeHistoryTotals(database, false);
        }
      }
      database.Execute("COMMIT");
    } catch (const SqliteFailure& failure) {
      throw HistoryFailure(HistoryReason(failure, path));
    }
  } catch (const HistoryError&) {
    RollBackIfOpen(database);
    database.Close();
    // Only a file made just now, and so holding nothing yet, is taken away again.
    if (!existed) ::unlink(path.c_str());
    throw;
  }
  opened = std::move(history);
  ++generation;
  LoadSchedulerSettings();
  int total = repairs.rebuilt + repairs.startedAnew;
  if (total > 0) {
    std::string shown = path.substr(path.find_last_of('/') + 1);
    openingNotice = shown + ": " + std::to_string(total) + (total == 1 ? " card was" : " cards were") +
                    " damaged and " + (total == 1 ? "has" : "have") + " been rebuilt from " +
                    (total == 1 ? "its" : "their") + " answers";
    if (repairs.startedAnew > 0)
      openingNotice->append(" (" + std::to_string(repairs.startedAnew) + " had none left and " +
                            (repairs.startedAnew == 1 ? "is" : "are") + " new again)");
    if (echoFailures) std::fprintf(stderr, "tangocho: %s\n", openingNotice->c_str());
  }
}

void CloseHistory() {
  if (!opened) return;
  opened->statements.clear();
  opened->database.Close();
  opened.reset();
  LoadSchedulerSettings();
}

bool HistoryOpen() { return opened != nullptr; }

uint64_t HistoryGeneration() { return generation; }

void NoteCardsRewritten() { ++generation; }

Database& HistoryDatabase() {
  if (!opened) throw HistoryFailure("the history is not open");
  return opened->database;
}

Statement& HistoryStatement(const char* sql) {
  Database& database = HistoryDatabase();
  auto& slot = opened->statements[sql];
  if (!slot) slot = std::make_unique<Statement>(database, sql);
  slot->Reset();
  return *slot;
}

void GuardHistory(const std::function<void()>& work) {
  try {
    work();
  } catch (const SqliteFailure& failure) {
    throw HistoryFailure(HistoryReason(failure, failureName));
  }
}

void WriteHistoryTransaction(const std::function<void()>& work) {
  Database& database = HistoryDatabase();
  try {
    database.Execute("BEGIN IMMEDIATE");
    work();
    database.Execute("COMMIT");
  } catch (const SqliteFailure& failure) {
    RollBackIfOpen(database);
    throw HistoryFailure(HistoryReason(failure, failureName));
  } catch (...) {
    RollBackIfOpen(database);
    throw;
  }
}

std::optional<std::string> ReadHistoryMeta(const std::string& key) {
  std::optional<std::string> value;
  GuardHistory([&] {
    Statement& read = HistoryStatement("SELECT value FROM meta WHERE key = ?1");
    read.Bind(1, std::string_view(key));
    if (read.Step()) value = read.Text(0);
  });
  return value;
}

void WriteHistoryMeta(const std::string& key, const std::string& value) {
  WriteHistoryTransaction([&] {
    Statement& write = HistoryStatement("INSERT OR REPLACE INTO meta(key, value) VALUES (?1, ?2)");
    write.Bind(1, std::string_view(key)).Bind(2, std::string_view(value));
    write.Step();
  });
  // The scheduler follows its settings as soon as they are written.
  if (key == "parameters" || key == "desired_retention") LoadSchedulerSettings();
}

std::vector<std::string> HistoryLineRows(const std::string& line, size_t width) {
  std::vector<std::string> rows;
  if (width == 0) width = 1;
  size_t at = 0;
  while (line.size() - at > width) {
    size_t cut = line.rfind(' ', at + width);
    if (cut == std::string::npos || cut <= at) {
      rows.push_back(line.substr(at, width));
      at += width;
    } else {
      rows.push_back(line.substr(at, cut - at));
      at = cut + 1;
    }
  }
  rows.push_back(line.substr(at));
  return rows;
}
