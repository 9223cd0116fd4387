#pragma once
// The open history as the review routines share it: the connection, its
// prepared statements and the name shown in failures. Not for screens.
#include <cstdint>
#include <functional>
#include <string>

#include "review/review.h"
#include "review/sqlite_db.h"

constexpr int historySchemaVersion = 1;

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
// The line of a failure: "<name>.rev: <reason>".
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
// Makes the totals tables: empty for a history just created (fresh), else,
// when any of them is missing or the last answer they counted (meta
// totals_through) is not the last in review, all afresh from card and
// review. Runs inside the opening's transaction.
void MakeHistoryTotals(Database& database, bool fresh);
// Adds an answer to the totals, inside the answer's transaction.
void AddAnswerToTotals(const AnswerForTotals& answer);
