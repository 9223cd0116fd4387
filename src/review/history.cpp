// The history file DATASET.rev: opening (and creating) it, its lock, its
// meta table, and the one line that every failure of it ends in.
#include <unistd.h>

#include <memory>
#include <unordered_map>

#include "platform/files.h"
#include "review/history_store.h"
#include "review/scheduler_parameters.h"

namespace {

// "Tang": marks the file as ours for tools that read SQLite headers.
constexpr int64_t historyApplicationId = 0x54616E67;

struct OpenedHistory {
  Database database;
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements;
};

std::unique_ptr<OpenedHistory> opened;
std::string failureName = ".rev";
uint64_t generation = 0;

const char* const schema = R"(
  PRAGMA application_id = 1415671399;
  CREATE TABLE card(word INTEGER, drill INTEGER, word_key BLOB, stability REAL, difficulty REAL,
                    due_day INTEGER, last_day INTEGER, reps INTEGER, lapses INTEGER,
                    PRIMARY KEY (word, drill));
  CREATE TABLE review(id INTEGER PRIMARY KEY, time TEXT, day INTEGER, word INTEGER, drill INTEGER,
                      answer TEXT, correct INTEGER, elapsed_days INTEGER, stability REAL,
                      difficulty REAL, due_day INTEGER, answer_ms INTEGER);
  CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);
  CREATE INDEX card_due ON card(drill, due_day, last_day, stability, word);
  CREATE INDEX review_day ON review(day, drill, correct, elapsed_days, answer_ms);
)";

// Why the file (or its journal beside it) could not be opened: SQLite's own
// errno is that of its last system call, often a later one, so the folder is
// looked at here.
std::string CannotOpenReason() {
  std::string folder = failureName.substr(0, failureName.find_last_of('/') + 1);
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), F_OK) != 0) return "its folder does not exist";
  if (::access(folder.c_str(), W_OK) != 0)
    return "it cannot be opened or created here (no permission to write in its folder)";
  if (::access(failureName.c_str(), F_OK) == 0 && ::access(failureName.c_str(), R_OK | W_OK) != 0)
    return "no permission to read and write it";
  return "it cannot be opened or created";
}

// The learner's words for what went wrong.
std::string Reason(const SqliteFailure& failure) {
  switch (failure.code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_IOERR:
      return "the disk failed to read or write it (" + failure.message + ")";
    case SQLITE_READONLY:
      return "it or its folder cannot be written to";
    case SQLITE_CANTOPEN:
      return CannotOpenReason();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program (another Tangocho?) is using it";
    case SQLITE_NOTADB:
      return "it is not a review history of Tangocho";
    case SQLITE_CORRUPT:
      return "it is damaged and cannot be read";
    case SQLITE_NOMEM:
      return "out of memory";
    default:
      return failure.message;
  }
}

void RollBackIfOpen(Database& database) {
  if (database.IsOpen() && !sqlite3_get_autocommit(database.Handle()))
    sqlite3_exec(database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int64_t SingleInt(Database& database, const char* sql) {
  Statement statement(database, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

// A history made by another program, or by a newer Tangocho, is left as it is.
void CheckOurs(Database& database) {
  if (SingleInt(database, "PRAGMA application_id") != historyApplicationId ||
      SingleInt(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'meta'") == 0)
    throw HistoryFailure("it is not a review history of Tangocho");
  Statement version(database, "SELECT value FROM meta WHERE key = 'schema_version'");
  if (!version.Step()) throw HistoryFailure("it is not a review history of Tangocho");
  int64_t number = version.Int(0);
  if (number > historySchemaVersion)
    throw HistoryFailure("it was written by a newer Tangocho (history version " + version.Text(0) + ")");
  if (number < 1) throw HistoryFailure("it is not a review history of Tangocho");
}

void CreateSchema(Database& database) {
  database.Execute(schema);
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

HistoryError HistoryFailure(const std::string& reason) { return HistoryError(failureName + ": " + reason); }

bool HistoryExists(const std::string& dataSetName) { return FileExists(dataSetName + ".rev"); }

void OpenHistory(const std::string& dataSetName) {
  CloseHistory();
  std::string path = dataSetName + ".rev";
  failureName = path;
  bool existed = FileExists(path);
  auto history = std::make_unique<OpenedHistory>();
  Database& database = history->database;
  try {
    try {
      // One thread uses the connection: no locking of SQLite's own mutexes per call.
      database.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (existed ? 0 : SQLITE_OPEN_CREATE));
      if (sqlite3_db_readonly(database.Handle(), "main") == 1) throw HistoryFailure("the file is read-only");
      sqlite3_busy_timeout(database.Handle(), 0);
      // The lock is taken by the first transaction and held until the history is closed.
      database.Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL;");
      database.Execute("BEGIN EXCLUSIVE");
      if (SingleInt(database, "SELECT count(*) FROM sqlite_master") == 0) {
        CreateSchema(database);
        MakeHistoryTotals(database, true);
      } else {
        CheckOurs(database);
        // Finds out now, not at the first answer, whether the file can be
        // written: a change that needs the journal, taken back at once.
        database.Execute(
            "SAVEPOINT probe; INSERT OR REPLACE INTO meta(key, value) VALUES ('probe', ''); ROLLBACK TO probe; "
            "RELEASE probe");
        // A history made before the running totals existed gets them now.
        MakeHistoryTotals(database, false);
      }
      database.Execute("COMMIT");
    } catch (const SqliteFailure& failure) {
      throw HistoryFailure(Reason(failure));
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
    throw HistoryFailure(Reason(failure));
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
    throw HistoryFailure(Reason(failure));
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
