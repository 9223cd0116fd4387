// The figures of the progress screen, from the running totals the history
// keeps (answers per day and drill, cards per due day and stage, cards per
// page), so that a drawing reads a few hundred rows however long the history.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "common/checked_numbers.h"
#include "review/answer_notes.h"
#include "review/history_store.h"
#include "review/word_key.h"

namespace {

constexpr int windowDays = 30;

// Cards of the drill whose record is in first..last: whole pages from the
// page totals, the records of a page only partly in the range from the card
// table's key.
int CardsInRange(int drill, int first, int last) {
  if (first > last || last < 0) return 0;
  first = std::max(first, 0);
  auto PageOf = [](int record) { return (record + 19) / 20; };
  int firstPage = PageOf(first) + (first == 20 * PageOf(first) - 19 ? 0 : 1);
  int lastPage = PageOf(last) - (last == 20 * PageOf(last) ? 0 : 1);
  // "+drill": on the key's (word, drill) range, not on every card of the drill in card_due.
  Statement& cards = HistoryStatement("SELECT count(*) FROM card WHERE word BETWEEN ?1 AND ?2 AND +drill = ?3");
  auto CountRecords = [&](int from, int to) -> int {
    if (from > to) return 0;
    cards.Reset();
    cards.Bind(1, int64_t{from}).Bind(2, int64_t{to}).Bind(3, int64_t{drill});
    int counted = cards.Step() ? ClampedInt(cards.Int(0)) : 0;
    cards.Reset();
    return counted;
  };
  if (firstPage > lastPage) return CountRecords(first, last);
  // total(): a sum in floating point, which no count of a file overflows.
  Statement& pages = HistoryStatement("SELECT total(cards) FROM page_total WHERE drill = ?1 AND page BETWEEN ?2 AND ?3");
  pages.Bind(1, int64_t{drill}).Bind(2, int64_t{firstPage}).Bind(3, int64_t{lastPage});
  int64_t whole = pages.Step() ? RoundedWithin(pages.Real(0), 0, countLimit, 0) : 0;
  pages.Reset();
  return ClampedInt(whole + CountRecords(first, 20 * firstPage - 20) + CountRecords(20 * lastPage + 1, last));
}

// Days in a row with answers, ending today, or yesterday while today has none yet.
int DaysInARow(int32_t today) {
  Statement& days = HistoryStatement("SELECT day FROM day_total WHERE day BETWEEN 0 AND ?1 ORDER BY day DESC");
  days.Bind(1, int64_t{today});
  int run = 0;
  int32_t expected = today;
  while (days.Step()) {
    if (days.Int(0) < 0 || days.Int(0) > today) continue;  // a damaged index's stray row
    auto day = static_cast<int32_t>(days.Int(0));
    if (run > 0 && day == expected + 1) continue;  // the same day, another drill
    if (day != expected && !(run == 0 && day == today - 1)) break;
    ++run;
    expected = day - 1;
  }
  days.Reset();
  return run;
}

}  // namespace

ProgressFigures GatherProgress(int32_t today) {
  ProgressFigures figures;
  GuardHistory([&] {
    const int32_t firstDay = today - (windowDays - 1);
    // Sums in 64 bits of counts each below 2^31, held to an int when shown.
    std::array<int64_t, 3> laterDayAnswers{};
    std::array<int64_t, 3> laterDayRight{};
    std::array<int64_t, windowDays> right{};
    std::array<int64_t, windowDays> wrong{};
    int64_t answerMsToday = 0;
    Statement& days = HistoryStatement(
        "SELECT day, drill, right, wrong, later_answers, later_right, answer_ms FROM day_total "
        "WHERE day BETWEEN ?1 AND ?2");
    days.Bind(1, int64_t{firstDay}).Bind(2, int64_t{today});
    while (days.Step()) {
      // A damaged index can hand over rows outside the range asked for: each is looked at.
      int64_t day = days.Int(0);
      if (day < firstDay || day > today) continue;
      size_t i = static_cast<size_t>(day - firstDay);
      int64_t drill = days.Int(1);
      right[i] += days.Int(2);
      wrong[i] += days.Int(3);
      if (i == windowDays - 1) answerMsToday += days.Int(6);
      if (drill >= 1 && drill <= 3) {
        laterDayAnswers[static_cast<size_t>(drill - 1)] += days.Int(4);
        laterDayRight[static_cast<size_t>(drill - 1)] += days.Int(5);
      }
    }
    for (size_t i = 0; i < windowDays; ++i) figures.answersPerDay[i] = {ClampedInt(right[i]), ClampedInt(wrong[i])};
    figures.answersToday = ClampedInt(right[windowDays - 1] + wrong[windowDays - 1]);
    figures.minutesToday = RoundedInt(static_cast<double>(answerMsToday) / 60000.0, 0, INT_MAX, 0);

    std::array<std::array<int64_t, 3>, 3> stageCards{};  // due, young, mature of each drill
    std::array<int64_t, windowDays> duePerDay{};
    Statement& due = HistoryStatement("SELECT drill, due_day, mature, cards FROM due_total WHERE drill IN (1, 2, 3)");
    while (due.Step()) {
      if (due.Int(0) < 1 || due.Int(0) > 3) continue;
      auto& stages = stageCards[static_cast<size_t>(due.Int(0) - 1)];
      int64_t dueDay = due.Int(1);
      int64_t cards = due.Int(3);
      stages[dueDay <= today ? 0 : due.Int(2) == 0 ? 1 : 2] += cards;
      if (dueDay > today && dueDay <= today + windowDays) duePerDay[static_cast<size_t>(dueDay - today - 1)] += cards;
    }
    for (size_t d = 0; d < 3; ++d) {
      // Due now: only the cards that can be asked (the queue's own count), not
      // those whose word was emptied, changed or cut off the dictionary.
      figures.drills[d].dueToday = DueCardsToAsk(static_cast<int>(d) + 1, today);
      figures.drills[d].young = ClampedInt(stageCards[d][1]);
      figures.drills[d].mature = ClampedInt(stageCards[d][2]);
    }
    for (size_t i = 0; i < windowDays; ++i) figures.duePerDay[i] = ClampedInt(duePerDay[i]);

    // New words go on past the page range to the end of the data set and
    // then from its first word: every word without a card is still to come.
    const int records = DictionaryRecords();
    const int words = NonEmptyWords(records);
    for (size_t d = 0; d < 3; ++d) {
      DrillStages& stages = figures.drills[d];
      stages.unmetWords = std::max(0, words - CardsInRange(static_cast<int>(d) + 1, 1, records - 1));
      stages.dueAnswers = ClampedInt(laterDayAnswers[d]);
      stages.rightShareOnDue =
          laterDayAnswers[d] > 0
              ? std::clamp(static_cast<double>(laterDayRight[d]) / static_cast<double>(laterDayAnswers[d]), 0.0, 1.0)
              : 0;
    }
    figures.daysInARow = DaysInARow(today);
  });
  return figures;
}
