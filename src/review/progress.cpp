// The figures of the progress screen. The cards and the last 30 days of
// answers are read from the history at the first call after an opening (or
// on a new day) and then kept up to date by each answer, so that a later
// call costs a pass over memory and a few index look-ups.
#include <cmath>
#include <vector>

#include "common/program_state.h"
#include "platform/files.h"
#include "platform/record_changes.h"
#include "review/history_store.h"
#include "review/answer_notes.h"
#include "review/word_key.h"

namespace {

constexpr double youngDays = 21;
constexpr int windowDays = 30;

struct CardBrief {
  int32_t word = 0;
  int32_t dueDay = 0;
  float stability = 0;
  int8_t drill = 0;
};

struct DayBrief {
  DayAnswers answers;
  int64_t answerMs = 0;
  std::array<int, 3> laterDayAnswers{};  // answers to cards last answered on an earlier day
  std::array<int, 3> laterDayRight{};
};

struct HeldFigures {
  uint64_t history = 0;
  int32_t today = 0;
  std::vector<CardBrief> cards;
  std::vector<int32_t> cardSlots;  // at word * 3 + drill - 1: the card's place in cards, or -1
  std::array<DayBrief, windowDays> days{};         // [windowDays - 1] is today
  // Non-empty words of the range, while the dictionary and the range stay.
  uint64_t dictionary = 0;
  int first = 0;
  int last = -1;
  int wordsInRange = 0;
};
HeldFigures held;

// The card's place in held.cards, made when it has none.
int32_t& CardSlot(int32_t word, int drill) {
  size_t at = static_cast<size_t>(word) * 3 + static_cast<size_t>(drill - 1);
  if (at >= held.cardSlots.size()) held.cardSlots.resize(at + 1 + held.cardSlots.size() / 2, -1);
  return held.cardSlots[at];
}

void LoadHeldFigures(int32_t today) {
  held.cards.clear();
  held.cardSlots.assign(static_cast<size_t>(DictionaryRecords()) * 3, -1);
  held.days = {};
  // In the order of the index that holds these columns, so the table itself is not read.
  Statement& cards = HistoryStatement(
      "SELECT word, drill, due_day, stability FROM card WHERE drill IN (1, 2, 3) ORDER BY drill, due_day");
  while (cards.Step()) {
    CardBrief card{static_cast<int32_t>(cards.Int(0)), static_cast<int32_t>(cards.Int(2)),
                   static_cast<float>(cards.Real(3)), static_cast<int8_t>(cards.Int(1))};
    if (card.word < 0) continue;
    CardSlot(card.word, card.drill) = static_cast<int32_t>(held.cards.size());
    held.cards.push_back(card);
  }
  Statement& answers = HistoryStatement(
      "SELECT day, drill, correct, elapsed_days >= 1, answer_ms FROM review WHERE day BETWEEN ?1 AND ?2");
  answers.Bind(1, int64_t{today - (windowDays - 1)}).Bind(2, int64_t{today});
  while (answers.Step()) {
    DayBrief& day = held.days[static_cast<size_t>(answers.Int(0) - (today - (windowDays - 1)))];
    int64_t drill = answers.Int(1);
    bool right = answers.Int(2) != 0;
    (right ? day.answers.right : day.answers.wrong) += 1;
    day.answerMs += answers.Int(4);
    if (answers.Int(3) != 0 && drill >= 1 && drill <= 3) {
      day.laterDayAnswers[static_cast<size_t>(drill - 1)] += 1;
      day.laterDayRight[static_cast<size_t>(drill - 1)] += right;
    }
  }
  held.history = HistoryGeneration();
  held.today = today;
}

// Non-empty entries of the range, read as stored (the first glyph code three spaces is empty).
int WordsInRange(int first, int last) {
  uint64_t dictionary = RecordFileChangeStamp(programState.dictionaryFile.name);
  if (held.dictionary == dictionary && held.first == first && held.last == last) return held.wordsInRange;
  RecordFile& file = programState.dictionaryFile;
  int words = 0;
  if (first <= last) {
    SeekRecord(file, first);
    for (int record = first; record <= last; ++record) {
      WordRecordBytes bytes{};
      ReadRecord(file, bytes);
      bool empty = bytes[0] >= 3 && bytes[1] == ' ' && bytes[2] == ' ' && bytes[3] == ' ';
      if (!empty) ++words;
    }
  }
  held.dictionary = dictionary;
  held.first = first;
  held.last = last;
  held.wordsInRange = words;
  return words;
}

// Days in a row with answers, ending today, or yesterday while today has none yet.
int DaysInARow(int32_t today) {
  Statement& latest = HistoryStatement("SELECT max(day) FROM review WHERE day <= ?1");
  int run = 0;
  int32_t expected = today;
  for (;;) {
    latest.Reset();
    latest.Bind(1, int64_t{expected});
    if (!latest.Step() || latest.IsNull(0)) break;
    int32_t day = static_cast<int32_t>(latest.Int(0));
    if (day != expected && !(run == 0 && day == today - 1)) break;
    ++run;
    expected = day - 1;
  }
  return run;
}

}  // namespace

void NoteAnswerForProgress(int drill, int word, int32_t day, bool right, bool laterDay, int answerMs,
                           int32_t dueDay, double stability) {
  if (held.history != HistoryGeneration() || held.history == 0 || word < 0 || drill < 1 || drill > 3) return;
  int32_t& slot = CardSlot(word, drill);
  if (slot < 0) {
    slot = static_cast<int32_t>(held.cards.size());
    held.cards.push_back({word, dueDay, static_cast<float>(stability), static_cast<int8_t>(drill)});
  } else {
    held.cards[static_cast<size_t>(slot)].dueDay = dueDay;
    held.cards[static_cast<size_t>(slot)].stability = static_cast<float>(stability);
  }
  int64_t i = int64_t{day} - (held.today - (windowDays - 1));
  if (i < 0 || i >= windowDays) return;
  DayBrief& brief = held.days[static_cast<size_t>(i)];
  (right ? brief.answers.right : brief.answers.wrong) += 1;
  brief.answerMs += answerMs;
  if (laterDay) {
    brief.laterDayAnswers[static_cast<size_t>(drill - 1)] += 1;
    brief.laterDayRight[static_cast<size_t>(drill - 1)] += right;
  }
}

ProgressFigures GatherProgress(int32_t today) {
  ProgressFigures figures;
  GuardHistory([&] {
    if (held.history != HistoryGeneration() || held.today != today) LoadHeldFigures(today);
    std::array<int, 3> laterDayAnswers{};
    std::array<int, 3> laterDayRight{};
    for (size_t i = 0; i < windowDays; ++i) {
      const DayBrief& day = held.days[i];
      figures.answersPerDay[i] = day.answers;
      for (size_t d = 0; d < 3; ++d) {
        laterDayAnswers[d] += day.laterDayAnswers[d];
        laterDayRight[d] += day.laterDayRight[d];
      }
    }
    const DayBrief& todays = held.days[windowDays - 1];
    figures.answersToday = todays.answers.right + todays.answers.wrong;
    figures.minutesToday = static_cast<int>(std::lround(static_cast<double>(todays.answerMs) / 60000.0));

    int first = 0;
    int last = 0;
    PageRangeRecords(DictionaryRecords(), first, last);
    int words = WordsInRange(first, last);
    std::array<int, 3> cardsInRange{};
    for (const CardBrief& card : held.cards) {
      if (card.drill < 1 || card.drill > 3) continue;
      DrillStages& stages = figures.drills[static_cast<size_t>(card.drill - 1)];
      if (card.dueDay <= today)
        ++stages.dueToday;
      else if (card.stability < youngDays)
        ++stages.young;
      else
        ++stages.mature;
      if (card.dueDay > today && card.dueDay <= today + windowDays)
        ++figures.duePerDay[static_cast<size_t>(card.dueDay - today - 1)];
      if (card.word >= first && card.word <= last) ++cardsInRange[static_cast<size_t>(card.drill - 1)];
    }
    for (size_t d = 0; d < 3; ++d) {
      DrillStages& stages = figures.drills[d];
      stages.newInRange = std::max(0, words - cardsInRange[d]);
      stages.dueAnswers = laterDayAnswers[d];
      stages.rightShareOnDue = laterDayAnswers[d] > 0 ? static_cast<double>(laterDayRight[d]) / laterDayAnswers[d] : 0;
    }
    figures.daysInARow = DaysInARow(today);
  });
  return figures;
}
