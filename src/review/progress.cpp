// The figures of the progress screen, gathered from the history in a few
// passes over its indexes.
#include <cmath>

#include "common/program_state.h"
#include "platform/files.h"
#include "review/history_store.h"
#include "review/word_key.h"

namespace {

constexpr int youngDays = 21;

// Non-empty entries of the range, read as stored (the first glyph code three spaces is empty).
int WordsInRange(int first, int last) {
  RecordFile& file = programState.dictionaryFile;
  int words = 0;
  if (first > last) return 0;
  SeekRecord(file, first);
  for (int record = first; record <= last; ++record) {
    WordRecordBytes bytes{};
    ReadRecord(file, bytes);
    bool empty = bytes[0] >= 3 && bytes[1] == ' ' && bytes[2] == ' ' && bytes[3] == ' ';
    if (!empty) ++words;
  }
  return words;
}

void GatherAnswers(int32_t today, ProgressFigures& figures) {
  Statement& days = HistoryStatement(
      "SELECT day, count(*), sum(correct), sum(answer_ms) FROM review WHERE day BETWEEN ?1 AND ?2 GROUP BY day");
  days.Bind(1, int64_t{today - 29}).Bind(2, int64_t{today});
  while (days.Step()) {
    auto i = static_cast<size_t>(days.Int(0) - (today - 29));
    int count = static_cast<int>(days.Int(1));
    int right = static_cast<int>(days.Int(2));
    figures.answersPerDay[i] = {right, count - right};
    if (i == 29) {
      figures.answersToday = count;
      figures.minutesToday = static_cast<int>(std::lround(static_cast<double>(days.Int(3)) / 60000.0));
    }
  }
  // Answers to cards asked again on a later day: how much was remembered.
  Statement& share = HistoryStatement(
      "SELECT drill, count(*), sum(correct) FROM review WHERE day BETWEEN ?1 AND ?2 AND elapsed_days >= 1 "
      "GROUP BY drill");
  share.Bind(1, int64_t{today - 29}).Bind(2, int64_t{today});
  while (share.Step()) {
    int64_t drill = share.Int(0);
    if (drill < 1 || drill > 3) continue;
    DrillStages& stages = figures.drills[static_cast<size_t>(drill - 1)];
    stages.dueAnswers = static_cast<int>(share.Int(1));
    stages.rightShareOnDue = stages.dueAnswers > 0 ? static_cast<double>(share.Int(2)) / stages.dueAnswers : 0;
  }
}

void GatherCards(int32_t today, ProgressFigures& figures) {
  Statement& due = HistoryStatement(
      "SELECT due_day, count(*) FROM card WHERE drill IN (1, 2, 3) AND due_day BETWEEN ?1 AND ?2 GROUP BY due_day");
  due.Bind(1, int64_t{today + 1}).Bind(2, int64_t{today + 30});
  while (due.Step()) figures.duePerDay[static_cast<size_t>(due.Int(0) - (today + 1))] = static_cast<int>(due.Int(1));

  int first = 0;
  int last = 0;
  PageRangeRecords(DictionaryRecords(), first, last);
  int words = WordsInRange(first, last);
  for (int drill = 1; drill <= 3; ++drill) {
    DrillStages& stages = figures.drills[static_cast<size_t>(drill - 1)];
    Statement& dueNow = HistoryStatement("SELECT count(*) FROM card WHERE drill = ?1 AND due_day <= ?2");
    dueNow.Bind(1, int64_t{drill}).Bind(2, int64_t{today});
    stages.dueToday = dueNow.Step() ? static_cast<int>(dueNow.Int(0)) : 0;
    Statement& later = HistoryStatement(
        "SELECT count(*), sum(stability >= ?3) FROM card WHERE drill = ?1 AND due_day > ?2");
    later.Bind(1, int64_t{drill}).Bind(2, int64_t{today}).Bind(3, int64_t{youngDays});
    if (later.Step()) {
      stages.mature = static_cast<int>(later.Int(1));
      stages.young = static_cast<int>(later.Int(0)) - stages.mature;
    }
    stages.newInRange = words;
  }
  Statement& carded = HistoryStatement("SELECT drill, count(*) FROM card WHERE word BETWEEN ?1 AND ?2 GROUP BY drill");
  carded.Bind(1, int64_t{first}).Bind(2, int64_t{last});
  while (carded.Step()) {
    int64_t drill = carded.Int(0);
    if (drill >= 1 && drill <= 3) {
      int& fresh = figures.drills[static_cast<size_t>(drill - 1)].newInRange;
      fresh = std::max(0, fresh - static_cast<int>(carded.Int(1)));
    }
  }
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

ProgressFigures GatherProgress(int32_t today) {
  ProgressFigures figures;
  GuardHistory([&] {
    GatherAnswers(today, figures);
    GatherCards(today, figures);
    figures.daysInARow = DaysInARow(today);
  });
  return figures;
}
