// Recording an answer and the counts the drills' report shows.
#include <algorithm>

#include "common/program_state.h"
#include "platform/cp437.h"
#include "review/history_store.h"
#include "review/answer_notes.h"
#include "review/word_key.h"

namespace {

struct CardRow {
  bool exists = false;  // a row for the word and drill, matching or not
  int32_t oldDueDay = 0;
  double oldStability = 0;
  bool known = false;  // a card whose word_key matches the record
  CardMemory memory;
  int32_t lastDay = 0;
  int64_t reps = 0;
  int64_t lapses = 0;
};

CardRow ReadCard(int drill, int word, const std::string& key) {
  CardRow card;
  Statement& read = HistoryStatement(
      "SELECT word_key, stability, difficulty, last_day, reps, lapses, due_day FROM card "
      "WHERE word = ?1 AND drill = ?2");
  read.Bind(1, int64_t{word}).Bind(2, int64_t{drill});
  bool found = read.Step();
  if (found) {
    card.exists = true;
    card.oldDueDay = static_cast<int32_t>(read.Int(6));
    card.oldStability = read.Real(1);
  }
  if (found && read.Blob(0) == key) {
    card.known = true;
    card.memory = {read.Real(1), read.Real(2)};
    card.lastDay = static_cast<int32_t>(read.Int(3));
    card.reps = read.Int(4);
    card.lapses = read.Int(5);
  }
  read.Reset();
  return card;
}

int CountOne(const char* sql, int64_t value) {
  int result = 0;
  GuardHistory([&] {
    Statement& count = HistoryStatement(sql);
    count.Bind(1, value);
    result = count.Step() ? static_cast<int>(count.Int(0)) : 0;
  });
  return result;
}

}  // namespace

void RecordReviewAnswer(ReviewDrill drill, int16_t word, const std::string& answer, bool right,
                        const LocalTime& when, int answerMs) {
  int d = static_cast<int>(drill);
  int32_t today = ReviewDayOf(when);
  std::string key = WordKey(programState.currentWord);
  CardMemory after;
  int elapsed = 0;
  bool laterDay = false;
  int32_t due = 0;
  CommittedAnswer committed;
  WriteHistoryTransaction([&] {
    CardRow card = ReadCard(d, word, key);
    if (card.known) {
      // A clock set back counts as the same day.
      elapsed = std::max(0, today - card.lastDay);
      after = NextAnswerMemory(card.memory, elapsed, right);
      ++card.reps;
      if (!right && elapsed > 0) ++card.lapses;
      committed.lapseCounted = !right && elapsed > 0;
    } else {
      // A new word, or one whose record changed: a new card.
      after = FirstAnswerMemory(right);
      card.reps = 1;
      card.lapses = 0;
    }
    laterDay = card.known && elapsed > 0;
    due = today + DaysUntilDue(after.stability, right);
    Statement& putCard = HistoryStatement(
        "INSERT OR REPLACE INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, reps, lapses) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    putCard.Bind(1, int64_t{word}).Bind(2, int64_t{d}).BindBlob(3, key).Bind(4, after.stability);
    putCard.Bind(5, after.difficulty).Bind(6, int64_t{due}).Bind(7, int64_t{today}).Bind(8, card.reps);
    putCard.Bind(9, card.lapses);
    putCard.Step();
    Statement& putReview = HistoryStatement(
        "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, difficulty, due_day, "
        "answer_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    putReview.Bind(1, LocalIsoTime(when)).Bind(2, int64_t{today}).Bind(3, int64_t{word}).Bind(4, int64_t{d});
    putReview.Bind(5, Cp437ToUtf8(answer)).Bind(6, int64_t{right ? 1 : 0});
    if (card.known)
      putReview.Bind(7, int64_t{elapsed});
    else
      putReview.BindNull(7);
    putReview.Bind(8, after.stability).Bind(9, after.difficulty).Bind(10, int64_t{due}).Bind(11, int64_t{answerMs});
    putReview.Step();
    committed.reviewId = sqlite3_last_insert_rowid(HistoryDatabase().Handle());
    AddAnswerToTotals({committed.reviewId, d, word, today, right, laterDay, answerMs, card.exists, card.oldDueDay,
                       card.oldStability, due, after.stability});
    committed.cardKnown = card.known;
    committed.before = card.memory;
  });
  NoteAnswerForQueue(d, word, today, due);
  committed.drill = d;
  committed.word = word;
  committed.day = today;
  committed.right = right;
  committed.elapsed = elapsed;
  committed.laterDay = laterDay;
  committed.after = after;
  committed.dueDay = due;
  NoteAnswerForOverrule(committed);
}

std::optional<int32_t> NextDueDay(ReviewDrill drill, int32_t today) {
  std::optional<int32_t> day;
  GuardHistory([&] {
    Statement& next = HistoryStatement("SELECT min(due_day) FROM card WHERE drill = ?1 AND due_day > ?2");
    next.Bind(1, int64_t{static_cast<int>(drill)}).Bind(2, int64_t{today});
    if (next.Step() && !next.IsNull(0)) day = static_cast<int32_t>(next.Int(0));
  });
  return day;
}

int AnswersOnDay(int32_t day) { return CountOne("SELECT count(*) FROM review WHERE day = ?1", day); }

int CardsDueOnDay(int32_t day) {
  return CountOne("SELECT count(*) FROM card WHERE drill IN (1, 2, 3) AND due_day <= ?1", day);
}
