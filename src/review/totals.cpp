// Running totals kept beside the cards and answers, so that the progress
// screen reads a few hundred rows instead of every card and a month of
// answers. They are written in each answer's own transaction, and made
// afresh from card and review when a history lacks them.
#include "review/history_store.h"

namespace {

constexpr double matureStability = 21;

// Answers and cards out of range are counted nowhere: a remade total is
// always in range, and no sum of a damaged file overflows.
const char* const totalsFromHistory = R"(
  INSERT INTO day_total
    SELECT day, drill, sum(correct != 0), sum(correct = 0), sum(coalesce(elapsed_days >= 1, 0)),
           sum(coalesce(elapsed_days >= 1, 0) AND correct != 0),
           min(sum(CASE WHEN typeof(answer_ms) = 'integer' AND answer_ms BETWEEN 0 AND 86400000
                        THEN answer_ms ELSE 0 END), 2147483647)
    FROM review
    WHERE typeof(day) = 'integer' AND day BETWEEN 0 AND 84370 AND typeof(drill) = 'integer'
      AND typeof(correct) = 'integer' AND correct IN (0, 1)
      AND (elapsed_days IS NULL OR typeof(elapsed_days) = 'integer')
    GROUP BY day, drill;
  INSERT INTO due_total
    SELECT drill, due_day, stability >= 21, count(*) FROM card WHERE word >= 0 GROUP BY 1, 2, 3;
  INSERT INTO page_total
    SELECT drill, (word + 19) / 20, count(*) FROM card WHERE word >= 0 GROUP BY 1, 2;
)";

// A value of a totals row out of range: a count or a time below zero or
// from 2^31, a day outside the history's days.
#define COUNT_IN_RANGE(c) "(typeof(" c ") = 'integer' AND " c " BETWEEN 0 AND 2147483647)"
const char* const totalsOutOfRange =
    "SELECT EXISTS (SELECT 1 FROM day_total WHERE NOT coalesce(typeof(day) = 'integer' AND day BETWEEN 0 AND 84370 "
    "AND typeof(drill) = 'integer' AND " COUNT_IN_RANGE("right") " AND " COUNT_IN_RANGE("wrong") " AND "
    COUNT_IN_RANGE("later_answers") " AND " COUNT_IN_RANGE("later_right") " AND " COUNT_IN_RANGE("answer_ms")
    ", 0)) OR EXISTS (SELECT 1 FROM due_total WHERE NOT coalesce(typeof(drill) = 'integer' AND "
    "typeof(due_day) = 'integer' AND due_day BETWEEN 0 AND 120870 AND mature IN (0, 1) AND "
    COUNT_IN_RANGE("cards") ", 0)) OR EXISTS (SELECT 1 FROM page_total WHERE NOT coalesce(typeof(drill) = "
    "'integer' AND " COUNT_IN_RANGE("page") " AND " COUNT_IN_RANGE("cards") ", 0))";

}  // namespace

void AddToDueTotal(int drill, int32_t dueDay, double stability, int64_t change) {
  Statement& add = HistoryStatement(
      "INSERT INTO due_total(drill, due_day, mature, cards) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (drill, due_day, mature) DO UPDATE SET cards = cards + excluded.cards");
  add.Bind(1, int64_t{drill}).Bind(2, int64_t{dueDay}).Bind(3, int64_t{stability >= matureStability});
  add.Bind(4, change);
  add.Step();
  if (change >= 0) return;
  // Rows that count nothing are taken away, so the table stays as small as the spread of due days.
  Statement& drop = HistoryStatement(
      "DELETE FROM due_total WHERE drill = ?1 AND due_day = ?2 AND mature = ?3 AND cards <= 0");
  drop.Bind(1, int64_t{drill}).Bind(2, int64_t{dueDay}).Bind(3, int64_t{stability >= matureStability});
  drop.Step();
}

const char* const historyTotalsSql = R"(
  CREATE TABLE day_total(day INTEGER, drill INTEGER, right INTEGER, wrong INTEGER, later_answers INTEGER,
                         later_right INTEGER, answer_ms INTEGER, PRIMARY KEY (day, drill)) WITHOUT ROWID;
  CREATE TABLE due_total(drill INTEGER, due_day INTEGER, mature INTEGER, cards INTEGER,
                         PRIMARY KEY (drill, due_day, mature)) WITHOUT ROWID;
  CREATE TABLE page_total(drill INTEGER, page INTEGER, cards INTEGER, PRIMARY KEY (drill, page)) WITHOUT ROWID;
)";

bool HistoryTotalsNeedRemaking(Database& database) {
  // A Tangocho that kept no totals may have written answers since: then
  // the last answer counted is not the last one stored.
  Statement present(database,
                    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                    "name IN ('day_total', 'due_total', 'page_total')");
  if (!present.Step() || present.Int(0) != 3) return true;
  Statement counted(database,
                    "SELECT CAST((SELECT value FROM meta WHERE key = 'totals_through') AS INTEGER) = "
                    "(SELECT ifnull(max(id), 0) FROM review)");
  if (!counted.Step() || counted.Int(0) != 1) return true;
  Statement outOfRange(database, totalsOutOfRange);
  return !outOfRange.Step() || outOfRange.Int(0) != 0;
}

void MakeHistoryTotals(Database& database, bool fresh) {
  if (!fresh)
    database.Execute("DROP TABLE IF EXISTS day_total; DROP TABLE IF EXISTS due_total; "
                     "DROP TABLE IF EXISTS page_total;");
  database.Execute(historyTotalsSql);
  if (!fresh) database.Execute(totalsFromHistory);
  database.Execute(
      "INSERT OR REPLACE INTO meta(key, value) SELECT 'totals_through', ifnull(max(id), 0) FROM review");
}

void AddAnswerToTotals(const AnswerForTotals& answer) {
  Statement& through = HistoryStatement("UPDATE meta SET value = ?1 WHERE key = 'totals_through'");
  through.Bind(1, answer.reviewId);
  through.Step();
  Statement& day = HistoryStatement(
      "INSERT INTO day_total(day, drill, right, wrong, later_answers, later_right, answer_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (day, drill) DO UPDATE SET "
      "right = right + excluded.right, wrong = wrong + excluded.wrong, "
      "later_answers = later_answers + excluded.later_answers, later_right = later_right + excluded.later_right, "
      "answer_ms = answer_ms + excluded.answer_ms");
  day.Bind(1, int64_t{answer.day}).Bind(2, int64_t{answer.drill}).Bind(3, int64_t{answer.right});
  day.Bind(4, int64_t{!answer.right}).Bind(5, int64_t{answer.laterDay});
  day.Bind(6, int64_t{answer.laterDay && answer.right});
  day.Bind(7, int64_t{answer.answerMs});
  day.Step();
  // A card of a negative record number (no word of the dictionary) is counted nowhere.
  if (answer.word < 0) return;
  if (answer.cardExisted) {
    AddToDueTotal(answer.drill, answer.oldDueDay, answer.oldStability, -1);
  } else {
    Statement& page = HistoryStatement(
        "INSERT INTO page_total(drill, page, cards) VALUES (?1, ?2, 1) "
        "ON CONFLICT (drill, page) DO UPDATE SET cards = cards + 1");
    page.Bind(1, int64_t{answer.drill}).Bind(2, int64_t{(answer.word + 19) / 20});
    page.Step();
  }
  AddToDueTotal(answer.drill, answer.dueDay, answer.stability, 1);
}
