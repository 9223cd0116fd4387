#pragma once
// The open history as the review routines share it: the connection, its
// prepared statements and the name shown in failures. Not for screens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "review/review.h"
#include "review/sqlite_db.h"

struct ReplayedCard;

constexpr int historySchemaVersion = 1;
// The days a history holds, 1970-01-01 to 2200-12-31 as review days; a due
// day may lie up to the scheduler's longest interval beyond.
constexpr int32_t lastHistoryDay = 84370;
constexpr int32_t lastDueDay = lastHistoryDay + 36500;
// An answer row's values that the scheduler uses, as SQL (typeof first, so
// that a text or NULL never reaches a comparison): a day of the history's
// days (lastHistoryDay), a verdict, whole days since the answer before.
#define ANSWER_IN_RANGE                                                                                      \
  "(typeof(day) = 'integer' AND day BETWEEN 0 AND 84370 AND typeof(correct) = 'integer' AND "              \
  "correct IN (0, 1) AND (elapsed_days IS NULL OR (typeof(elapsed_days) = 'integer' AND "                   \
  "elapsed_days BETWEEN 0 AND 2147483647)))"
// The card of an answer row names a record number and a drill.
#define ANSWER_CARD_IN_RANGE \
  "(typeof(word) = 'integer' AND word BETWEEN -32768 AND 32767 AND typeof(drill) = 'integer' AND drill IN (1, 2, 3))"
// Counts and times of the history stay below 2^31.
constexpr int64_t countLimit = 2147483647;

// The connection of the open history; throws HistoryError when none is open.
Database& HistoryDatabase();
// A statement prepared once for as long as the history stays open, reset
// and with its bindings cleared.
Statement& HistoryStatement(const char* sql);
// Counts each opening of a history, so that what is kept from one can be told apart.
uint64_t HistoryGeneration();
// Counts a rewrite of every card (new parameters) as a new opening, so that
// what was kept of the cards is read again.
void NoteCardsRewritten();
// Runs work, turning a failure of SQLite into HistoryError's one line.
void GuardHistory(const std::function<void()>& work);
// Runs work in one transaction, committed before it returns; on a failure
// the transaction is rolled back and HistoryError thrown.
void WriteHistoryTransaction(const std::function<void()>& work);
// Whether each failure's line goes to standard error as it is made (on,
// unless a tool that tries many files turns it off).
void EchoHistoryFailures(bool echo);
// Turns on SQLite's defensive settings for a connection to a history: no
// trigger or view runs, no function of the schema is trusted, the schema
// cannot be written to, damaged cells are caught as they are read.
void MakeConnectionDefensive(Database& database);
// The line of a failure: "<name>.rev: <reason>", written to standard error
// with the whole path.
HistoryError HistoryFailure(const std::string& reason);

// An answer as the running totals count it: the card before it (when the
// card table had a row for the word and drill) and after it.
struct AnswerForTotals {
  int64_t reviewId = 0;  // the answer's row in review
  int drill = 0;
  int word = 0;
  int32_t day = 0;
  bool right = false;
  bool laterDay = false;  // the card was last answered on an earlier day
  int answerMs = 0;
  bool cardExisted = false;
  int32_t oldDueDay = 0;
  double oldStability = 0;
  int32_t dueDay = 0;
  double stability = 0;
};
// The reasons of a history's failure line that more than one place gives.
constexpr const char* notOurs = "it is not a review history of Tangocho";
constexpr const char* damagedReason = "it is damaged and cannot be read";

// Refuses, with its failure line, a file whose schema is not exactly the
// one this program makes for its schema_version (a newer version says so).
// Reads only.
void CheckHistorySchema(Database& database);
// Refuses, before SQLite opens it, what is no regular file (a folder, pipe,
// device or link), beside it a journal that is none, a file whose header is
// not that of a history of ours, and a file or folder that cannot be
// written. exists: whether path names anything.
void CheckHistoryBeforeOpening(const std::string& path, bool& exists);
// The learner's reason for a failure of SQLite: never SQLite's own text.
std::string HistoryReason(const SqliteFailure& failure, const std::string& path);

// The statements that make the history's tables, for a history of
// historySchemaVersion: the cards, answers and meta, and the running totals.
extern const char* const historyTablesSql;
extern const char* const historyTotalsSql;

// True when a card's values are all within their ranges.
bool CardInRange(const ReplayedCard& card);
// The card that the stored answers of the word and drill make; nothing when
// it has none or any of them is out of range (the word is new again).
std::optional<ReplayedCard> ReplayStoredCard(Database& database, int drill, int word);
// The rows (rowid) of the card table with a value out of range.
std::vector<int64_t> FindDamagedCards(Database& database);
struct CardRepairs {
  int rebuilt = 0;      // made again from their answers
  int startedAnew = 0;  // taken away: no answers in range to make them from
};
// Makes those cards again from their answers, inside a transaction.
CardRepairs RebuildDamagedCards(Database& database, const std::vector<int64_t>& rows);

// True when the totals tables must be made again: one is missing, the last
// answer they counted (meta totals_through) is not the last in review, or a
// value of theirs is out of range. Reads only.
bool HistoryTotalsNeedRemaking(Database& database);
// Makes the totals tables: empty for a history just created (fresh), else
// all afresh from card and review (answers out of range are not counted).
// Runs inside the opening's transaction.
void MakeHistoryTotals(Database& database, bool fresh);
// Moves change cards into (or, negative, out of) the drill's due total of
// the day, inside a transaction; a total left counting nothing is dropped.
void AddToDueTotal(int drill, int32_t dueDay, double stability, int64_t change);
// Adds an answer to the totals, inside the answer's transaction.
void AddAnswerToTotals(const AnswerForTotals& answer);
