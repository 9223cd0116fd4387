// Recording an answer and the counts the drills' report shows.
#include <algorithm>

#include "common/program_state.h"
#include "platform/cp437.h"
#include "review/card_replay.h"
#include "review/history_store.h"
#include "review/answer_notes.h"
#include "review/word_key.h"

namespace {

// The longest time an answer is counted for: a day.
constexpr int maxAnswerMs = 24 * 3600 * 1000;

struct CardRow {
  bool exists = false;  // a row for the word and drill, matching or not
  int32_t oldDueDay = 0;
  double oldStability = 0;
  std::optional<ReplayedCard> card;  // a card whose word_key matches the record
};

bool Whole(const Statement& row, int column) { return row.Type(column) == SQLITE_INTEGER; }

// The card as stored, each value checked against its range first: one out
// of range is made again from the word's answers.
CardRow ReadCard(int drill, int word, const std::string& key) {
  CardRow row;
  Statement& read = HistoryStatement(
      "SELECT word_key, stability, difficulty, last_day, reps, lapses, due_day FROM card "
      "WHERE word = ?1 AND drill = ?2");
  read.Bind(1, int64_t{word}).Bind(2, int64_t{drill});
  if (!read.Step()) return row;
  row.exists = true;
  ReplayedCard card;
  card.memory = {read.Real(1), read.Real(2)};
  card.lastDay = static_cast<int32_t>(std::clamp<int64_t>(read.Int(3), -1, lastHistoryDay + 1));
  card.reps = read.Int(4);
  card.lapses = read.Int(5);
  card.dueDay = static_cast<int32_t>(std::clamp<int64_t>(read.Int(6), -1, lastDueDay + 1));
  bool typed = read.Type(1) == SQLITE_FLOAT && read.Type(2) == SQLITE_FLOAT && Whole(read, 3) && Whole(read, 4) &&
               Whole(read, 5) && Whole(read, 6);
  bool matches = read.Blob(0) == key;
  read.Reset();
  // What the totals count of the old card: only values in range.
  bool inRange = typed && CardInRange(card);
  if (inRange) {
    row.oldDueDay = card.dueDay;
    row.oldStability = card.memory.stability;
  } else {
    row.oldDueDay = 0;
    row.oldStability = 0;
  }
  if (matches) row.card = inRange ? std::optional(card) : ReplayStoredCard(HistoryDatabase(), drill, word);
  return row;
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
  // A clock set back, or one left running for days, gives no time out of range.
  answerMs = std::clamp(answerMs, 0, maxAnswerMs);
  std::string key = WordKey(programState.currentWord);
  ReplayedCard after;
  int64_t elapsed = 0;
  bool laterDay = false;
  CommittedAnswer committed;
  WriteHistoryTransaction([&] {
    CardRow stored = ReadCard(d, word, key);
    // A new word, or one whose record changed: a new card.
    ReplayedAnswer given{today, right, !stored.card.has_value()};
    after = NextCard(stored.card, given);
    elapsed = stored.card ? std::max<int64_t>(0, int64_t{today} - stored.card->lastDay) : 0;
    laterDay = stored.card && elapsed > 0;
    committed.lapseCounted = !right && laterDay;
    Statement& putCard = HistoryStatement(
        "INSERT OR REPLACE INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, reps, lapses) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    putCard.Bind(1, int64_t{word}).Bind(2, int64_t{d}).BindBlob(3, key).Bind(4, after.memory.stability);
    putCard.Bind(5, after.memory.difficulty).Bind(6, int64_t{after.dueDay}).Bind(7, int64_t{today});
    putCard.Bind(8, after.reps).Bind(9, after.lapses);
    putCard.Step();
    Statement& putReview = HistoryStatement(
        "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, difficulty, due_day, "
        "answer_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    putReview.Bind(1, LocalIsoTime(when)).Bind(2, int64_t{today}).Bind(3, int64_t{word}).Bind(4, int64_t{d});
    putReview.Bind(5, Cp437ToUtf8(answer)).Bind(6, int64_t{right ? 1 : 0});
    if (stored.card)
      putReview.Bind(7, elapsed);
    else
      putReview.BindNull(7);
    putReview.Bind(8, after.memory.stability).Bind(9, after.memory.difficulty).Bind(10, int64_t{after.dueDay});
    putReview.Bind(11, int64_t{answerMs});
    putReview.Step();
    committed.reviewId = sqlite3_last_insert_rowid(HistoryDatabase().Handle());
    AddAnswerToTotals({committed.reviewId, d, word, today, right, laterDay, answerMs, stored.exists, stored.oldDueDay,
                       stored.oldStability, after.dueDay, after.memory.stability});
    committed.cardKnown = stored.card.has_value();
    if (stored.card) committed.before = stored.card->memory;
  });
  NoteAnswerForQueue(d, word, today, after.dueDay);
  committed.drill = d;
  committed.word = word;
  committed.day = today;
  committed.right = right;
  committed.elapsed = static_cast<int>(elapsed);
  committed.laterDay = laterDay;
  committed.after = after.memory;
  committed.dueDay = after.dueDay;
  NoteAnswerForOverrule(committed);
}

std::optional<int32_t> NextDueDay(ReviewDrill drill, int32_t today) {
  std::optional<int32_t> day;
  GuardHistory([&] {
    // The first card in due order that can be asked (its word still there and the same).
    Statement& next = HistoryStatement(
        "SELECT due_day, word, word_key FROM card WHERE drill = ?1 AND due_day > ?2 ORDER BY due_day");
    next.Bind(1, int64_t{static_cast<int>(drill)}).Bind(2, int64_t{today});
    const int records = DictionaryRecords();
    while (next.Step())
      if (CardAskable(next.Int(1), next.Blob(2), records)) {
        day = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(next.Int(0), lastDueDay), int64_t{today} + 1));
        break;
      }
    next.Reset();
  });
  return day;
}

int AnswersOnDay(int32_t day) { return CountOne("SELECT count(*) FROM review WHERE day = ?1", day); }

int CardsDueOnDay(int32_t day) {
  int count = 0;
  GuardHistory([&] {
    Statement& due =
        HistoryStatement("SELECT word, word_key FROM card WHERE drill IN (1, 2, 3) AND due_day <= ?1");
    due.Bind(1, int64_t{day});
    const int records = DictionaryRecords();
    while (due.Step()) count += CardAskable(due.Int(0), due.Blob(1), records) ? 1 : 0;
  });
  return count;
}
