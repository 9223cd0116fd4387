// A word's history as the verdict screen shows it on request: its card in
// each drill and its last answers.
#include "common/program_state.h"
#include "platform/cp437.h"
#include "review/history_store.h"
#include "review/word_key.h"

namespace {

constexpr size_t answersShown = 10;

}  // namespace

std::array<DrillHistory, 3> ReadWordHistory(int16_t word) {
  std::array<DrillHistory, 3> drills;
  const std::string key = WordKey(programState.currentWord);
  GuardHistory([&] {
    for (int d = 1; d <= 3; ++d) {
      DrillHistory& history = drills[static_cast<size_t>(d - 1)];
      Statement& card = HistoryStatement(
          "SELECT word_key, due_day, stability, difficulty, reps, lapses FROM card WHERE word = ?1 AND drill = ?2");
      card.Bind(1, int64_t{word}).Bind(2, int64_t{d});
      if (card.Step() && card.Blob(0) == key) {
        history.hasCard = true;
        history.dueDay = static_cast<int32_t>(card.Int(1));
        history.stability = card.Real(2);
        history.difficulty = card.Real(3);
        history.answers = card.Int(4);
        history.lapses = card.Int(5);
      }
      card.Reset();
    }
    // One pass over the answers, newest first, until each drill has its ten
    // (the answers have no index by word: one pass, not three).
    Statement& answers =
        HistoryStatement("SELECT drill, time, answer, correct FROM review WHERE word = ?1 ORDER BY id DESC");
    answers.Bind(1, int64_t{word});
    int full = 0;
    while (full < 3 && answers.Step()) {
      int64_t drill = answers.Int(0);
      if (drill < 1 || drill > 3) continue;
      std::vector<PastAnswer>& last = drills[static_cast<size_t>(drill - 1)].lastAnswers;
      if (last.size() >= answersShown) continue;
      last.push_back({answers.Text(1), Utf8ToCp437(answers.Text(2)), answers.Int(3) != 0});
      if (last.size() == answersShown) ++full;
    }
    answers.Reset();
  });
  return drills;
}
