// What a history of Tangocho holds: the statements that make its tables,
// and the check, before anything is written, that a file holds exactly
// those (no trigger, view, other index, column or table), so that nothing
// of a file made elsewhere ever runs or is written to.
#include <memory>
#include <set>
#include <tuple>

#include "review/history_store.h"

const char* const historyTablesSql = R"(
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

namespace {

// One entry of sqlite_schema: type, name, table and the statement (NULL,
// kept as a distinct text, for the indexes of primary keys).
using SchemaEntry = std::tuple<std::string, std::string, std::string, std::string>;
using Schema = std::set<SchemaEntry>;

Schema ReadSchema(Database& database) {
  Schema schema;
  Statement rows(database, "SELECT type, name, tbl_name, sql IS NULL, sql FROM sqlite_schema");
  while (rows.Step())
    schema.insert({rows.Text(0), rows.Text(1), rows.Text(2), rows.Int(3) ? std::string("\x01null") : rows.Text(4)});
  return schema;
}

// The schema this program makes, read back from a database in memory, so
// that it is exactly what SQLite keeps of the statements above.
const Schema& MadeSchema(const char* sql) {
  static std::unique_ptr<Schema> tables, totals;
  std::unique_ptr<Schema>& made = sql == historyTablesSql ? tables : totals;
  if (!made) {
    Database memory;
    memory.Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    memory.Execute(sql);
    made = std::make_unique<Schema>(ReadSchema(memory));
  }
  return *made;
}

}  // namespace

void CheckHistorySchema(Database& database) {
  const Schema& tables = MadeSchema(historyTablesSql);
  const Schema& totals = MadeSchema(historyTotalsSql);
  // Looked at again here: a journal rolled back at opening may have changed the header.
  {
    Statement id(database, "PRAGMA application_id");
    if (!id.Step() || id.Int(0) != 0x54616E67) throw HistoryFailure(notOurs);
  }
  Schema found = ReadSchema(database);
  // The meta table must be ours before its schema_version is believed.
  bool metaOurs = false;
  for (const SchemaEntry& entry : tables)
    if (std::get<1>(entry) == "meta") metaOurs = found.count(entry) == 1;
  if (!metaOurs) throw HistoryFailure(notOurs);
  Statement version(database,
                    "SELECT CASE WHEN CAST(value AS INTEGER) = value THEN CAST(value AS INTEGER) ELSE 0 END, "
                    "value FROM meta WHERE key = 'schema_version'");
  if (!version.Step()) throw HistoryFailure(notOurs);
  int64_t number = version.Int(0);
  if (number > historySchemaVersion) {
    throw HistoryFailure("it was written by a newer Tangocho (history version " + std::to_string(number) + ")");
  }
  if (number != historySchemaVersion) throw HistoryFailure(notOurs);
  // Every table and index of ours, and nothing else; the running totals
  // may be absent (they are made again).
  for (const SchemaEntry& entry : tables)
    if (found.erase(entry) == 0) throw HistoryFailure(notOurs);
  for (const SchemaEntry& entry : totals) found.erase(entry);
  if (!found.empty()) throw HistoryFailure(notOurs);
}
