// Running totals kept beside the cards and answers, so that the progress
// screen reads a few hundred rows instead of every card and a month of
// answers. They are written in each answer's own transaction, and made
// afresh from card and review when a history lacks them.
#include "review/history_store.h"

namespace {

constexpr double matureStability = 21;

const char* const totalsSchema = R"(
  CREATE TABLE day_total(day INTEGER, drill INTEGER, right INTEGER, wrong INTEGER, later_answers INTEGER,
                         later_right INTEGER, answer_ms INTEGER, PRIMARY KEY (day, drill)) WITHOUT ROWID;
  CREATE TABLE due_total(drill INTEGER, due_day INTEGER, mature INTEGER, cards INTEGER,
                         PRIMARY KEY (drill, due_day, mature)) WITHOUT ROWID;
  CREATE TABLE page_total(drill INTEGER, page INTEGER, cards INTEGER, PRIMARY KEY (drill, page)) WITHOUT ROWID;
)";

const char* const totalsFromHistory = R"(
  INSERT INTO day_total
    SELECT day, drill, sum(correct != 0), sum(correct = 0), sum(coalesce(elapsed_days >= 1, 0)),
           sum(coalesce(elapsed_days >= 1, 0) AND correct != 0), coalesce(sum(answer_ms), 0)
    FROM review GROUP BY day, drill;
  INSERT INTO due_total
    SELECT drill, due_day, stability >= 21, count(*) FROM card WHERE word >= 0 GROUP BY 1, 2, 3;
  INSERT INTO page_total
    SELECT drill, (word + 19) / 20, count(*) FROM card WHERE word >= 0 GROUP BY 1, 2;
)";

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

}  // namespace

void MakeHistoryTotals(Database& database, bool fresh) {
  if (!fresh) {
    // A Tangocho that kept no totals may have written answers since: then
    // the last answer counted is not the last one stored, and all is made again.
    bool whole = false;
    {
      Statement present(database,
                        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                        "name IN ('day_total', 'due_total', 'page_total')");
      if (present.Step() && present.Int(0) == 3) {
        Statement counted(database,
                          "SELECT CAST((SELECT value FROM meta WHERE key = 'totals_through') AS INTEGER) = "
                          "(SELECT ifnull(max(id), 0) FROM review)");
        whole = counted.Step() && counted.Int(0) == 1;
      }
    }  // both finished before any table is dropped
    if (whole) return;
    database.Execute("DROP TABLE IF EXISTS day_total; DROP TABLE IF EXISTS due_total; "
                     "DROP TABLE IF EXISTS page_total;");
  }
  database.Execute(totalsSchema);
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
