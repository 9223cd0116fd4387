// Overruling a wrong verdict: the last answer made right, the card worked
// out again from its state before that answer, the running totals moved.
#include "review/overrule.h"

#include <optional>

#include "review/answer_notes.h"
#include "review/history_store.h"

namespace {

struct LastAnswer {
  uint64_t history = 0;
  CommittedAnswer answer;
};
std::optional<LastAnswer> last;

// The answer's row and its card as the wrong answer left them: nothing else
// has written them since.
bool StillAsAnswered(const CommittedAnswer& a) {
  Statement& review = HistoryStatement("SELECT correct, due_day FROM review WHERE id = ?1");
  review.Bind(1, a.reviewId);
  if (!review.Step() || review.Int(0) != 0 || review.Int(1) != a.dueDay) return false;
  Statement& card = HistoryStatement("SELECT due_day, last_day, stability FROM card WHERE word = ?1 AND drill = ?2");
  card.Bind(1, int64_t{a.word}).Bind(2, int64_t{a.drill});
  return card.Step() && card.Int(0) == a.dueDay && card.Int(1) == a.day && card.Real(2) == a.after.stability;
}

}  // namespace

void NoteAnswerForOverrule(const CommittedAnswer& answer) { last = LastAnswer{HistoryGeneration(), answer}; }

bool CanOverruleLastAnswer() { return last && last->history == HistoryGeneration() && !last->answer.right; }

bool OverruleLastAnswer() {
  if (!CanOverruleLastAnswer()) return false;
  const CommittedAnswer& wrong = last->answer;
  // As the scheduler would have worked out a right answer from the card before.
  const CardMemory after =
      wrong.cardKnown ? NextAnswerMemory(wrong.before, wrong.elapsed, true) : FirstAnswerMemory(true);
  const int32_t due = wrong.day + DaysUntilDue(after.stability, true);
  bool changed = false;
  WriteHistoryTransaction([&] {
    if (!StillAsAnswered(wrong)) return;
    Statement& review = HistoryStatement(
        "UPDATE review SET correct = 1, stability = ?2, difficulty = ?3, due_day = ?4 WHERE id = ?1");
    review.Bind(1, wrong.reviewId).Bind(2, after.stability).Bind(3, after.difficulty).Bind(4, int64_t{due});
    review.Step();
    Statement& card = HistoryStatement(
        "UPDATE card SET stability = ?3, difficulty = ?4, due_day = ?5, lapses = lapses - ?6 "
        "WHERE word = ?1 AND drill = ?2");
    card.Bind(1, int64_t{wrong.word}).Bind(2, int64_t{wrong.drill}).Bind(3, after.stability);
    card.Bind(4, after.difficulty).Bind(5, int64_t{due}).Bind(6, int64_t{wrong.lapseCounted});
    card.Step();
    Statement& day = HistoryStatement(
        "UPDATE day_total SET right = right + 1, wrong = wrong - 1, later_right = later_right + ?3 "
        "WHERE day = ?1 AND drill = ?2");
    day.Bind(1, int64_t{wrong.day}).Bind(2, int64_t{wrong.drill}).Bind(3, int64_t{wrong.laterDay});
    day.Step();
    // A card of a negative record number is counted in no due total.
    if (wrong.word >= 0) {
      AddToDueTotal(wrong.drill, wrong.dueDay, wrong.after.stability, -1);
      AddToDueTotal(wrong.drill, due, after.stability, 1);
    }
    changed = true;
  });
  if (!changed) return false;
  NoteAnswerForQueue(wrong.drill, wrong.word, wrong.day, due);
  last->answer.right = true;
  last->answer.after = after;
  last->answer.dueDay = due;
  return true;
}
