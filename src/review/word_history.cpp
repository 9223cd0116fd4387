// A word's history as the verdict screen shows it on request: its card in
// each drill and its last answers.
#include "common/program_state.h"
#include "platform/cp437.h"
#include "review/history_store.h"
#include "review/word_key.h"

namespace {

constexpr size_t answersShown = 10;

// The stored answer (UTF-8) back in the PC character set; a character
// that has none shows as '?'.
std::string ToCp437(const std::string& utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = static_cast<uint8_t>(utf8[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    bool whole = i + static_cast<size_t>(length) <= utf8.size();
    for (int k = 1; whole && k < length; ++k) {
      auto next = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) whole = false;
      code = (code << 6) | (next & 0x3F);
    }
    std::optional<uint8_t> mapped = whole ? UnicodeToCp437(code) : std::nullopt;
    out += mapped ? static_cast<char>(*mapped) : '?';
    i += whole ? static_cast<size_t>(length) : 1;
  }
  return out;
}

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
      last.push_back({answers.Text(1), ToCp437(answers.Text(2)), answers.Int(3) != 0});
      if (last.size() == answersShown) ++full;
    }
    answers.Reset();
  });
  return drills;
}
