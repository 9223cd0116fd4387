// The choice of the next word of a review drill: due cards first, the lowest
// retrievability first, then new words in dictionary order from the range on.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "common/checked_numbers.h"
#include "common/program_state.h"
#include "platform/files.h"
#include "platform/record_changes.h"
#include "review/answer_notes.h"
#include "review/history_store.h"
#include "review/word_key.h"

namespace {

// One more than the recent words, so that one of them is not recent.
constexpr size_t candidatesWanted = 4;

struct Candidate {
  int word = 0;
  bool isNew = false;
  WordRecord record;
};

// Where the search for new words of a drill goes on from: every word before
// position `next` of the order of new words (from `start` to the end, then
// from 1 up to start) is an empty entry or has a card that matches it. Kept
// while the history, the dictionary file and the first word of the range
// stay the same.
struct NewWordCursor {
  uint64_t history = 0;
  uint64_t dictionary = 0;
  int start = 0;
  int records = 0;
  int next = 0;
};
std::array<NewWordCursor, 3> cursors;

// Cards of the drill whose first answer was given today.
int NewWordsToday(int drill, int32_t today) {
  Statement& count =
      HistoryStatement("SELECT count(*) FROM review WHERE day = ?1 AND drill = ?2 AND elapsed_days IS NULL");
  count.Bind(1, int64_t{today}).Bind(2, int64_t{drill});
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

// Answers of the drill today to cards last answered on an earlier day: its reviews.
int ReviewsToday(int drill, int32_t today) {
  Statement& count = HistoryStatement("SELECT later_answers FROM day_total WHERE day = ?1 AND drill = ?2");
  count.Bind(1, int64_t{today}).Bind(2, int64_t{drill});
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

bool CardMatches(int drill, int word, const std::string& key) {
  Statement& read = HistoryStatement("SELECT word_key FROM card WHERE word = ?1 AND drill = ?2");
  read.Bind(1, int64_t{word}).Bind(2, int64_t{drill});
  return read.Step() && read.Blob(0) == key;
}

// The drill's due cards of a day in the order to ask them, the lowest
// retrievability first, read once a day and kept up to date by each answer:
// a right answer settles a card; a wrong one puts it at the end, as its
// retrievability is then 1. An entry counts while its stamp is the word's.
struct DueEntry {
  int32_t word = 0;
  uint32_t stamp = 0;
};
struct WordDue {
  uint32_t stamp = 0;
  bool due = false;
};
struct HeldDueCards {
  uint64_t history = 0;
  int32_t today = 0;
  std::vector<DueEntry> order;
  size_t front = 0;
  std::unordered_map<int32_t, WordDue> words;
  uint32_t nextStamp = 2;
  int dueCount = 0;
};
std::array<HeldDueCards, 3> heldDue;

HeldDueCards& DueCards(int drill, int32_t today) {
  HeldDueCards& held = heldDue[static_cast<size_t>(drill - 1)];
  if (held.history == HistoryGeneration() && held.today == today) return held;
  held = HeldDueCards{};
  Statement& due =
      HistoryStatement("SELECT word, last_day, stability, word_key FROM card WHERE drill = ?1 AND due_day <= ?2");
  due.Bind(1, int64_t{drill}).Bind(2, int64_t{today});
  std::vector<std::pair<double, int32_t>> cards;
  const int records = DictionaryRecords();
  while (due.Step()) {
    // A card whose word was emptied, changed or cut off the dictionary is
    // neither asked nor counted; it stays in the history.
    if (!CardAskable(due.Int(0), due.Blob(3), records)) continue;
    double stability = std::max(due.Real(2), 0.001);
    // Values as a damaged index may give them: held to the history's days.
    int64_t lastDay = std::clamp<int64_t>(due.Int(1), 0, lastHistoryDay);
    cards.push_back({-(static_cast<double>(today - lastDay) / stability), static_cast<int32_t>(due.Int(0))});
  }
  std::sort(cards.begin(), cards.end());
  for (const auto& [priority, word] : cards) {
    held.order.push_back({word, 1});
    held.words[word] = {1, true};
  }
  held.dueCount = static_cast<int>(cards.size());
  held.history = HistoryGeneration();
  held.today = today;
  return held;
}

// Due cards in the order to ask them, until enough can be asked: a card
// whose record became empty or changed is passed over (it is a new word now).
void AddDueWords(HeldDueCards& held, int drill, int records, std::vector<Candidate>& candidates) {
  for (size_t i = held.front; i < held.order.size() && candidates.size() < candidatesWanted; ++i) {
    DueEntry entry = held.order[i];
    auto found = held.words.find(entry.word);
    if (found == held.words.end() || found->second.stamp != entry.stamp || !found->second.due) {
      if (i == held.front) ++held.front;
      continue;
    }
    if (entry.word < 1 || entry.word >= records) continue;
    WordRecord record = ReadDictionaryWord(entry.word);
    if (IsEmptyEntry(record) || !CardMatches(drill, entry.word, WordKey(record))) continue;
    candidates.push_back({entry.word, false, record});
  }
}

// Up to `wanted` new words from the drill's cursor on, moving the cursor
// over the words that have matching cards. The order runs from the first
// word of the range to the end of the data set, then from the first word up
// to the range: new words never run dry while any word is left unmet.
void AddNewWords(int drill, int records, size_t wanted, const std::vector<int16_t>& setAside,
                 std::vector<Candidate>& candidates) {
  const int words = records - 1;
  if (words < 1) return;
  int first = 0;
  int last = 0;
  PageRangeRecords(records, first, last);
  const int start = first >= 1 && first <= words ? first : 1;
  NewWordCursor& cursor = cursors[static_cast<size_t>(drill - 1)];
  uint64_t dictionary = RecordFileChangeStamp(programState.dictionaryFile.name);
  if (cursor.history != HistoryGeneration() || cursor.dictionary != dictionary || cursor.start != start ||
      cursor.records != records)
    cursor = {HistoryGeneration(), dictionary, start, records, 0};
  if (wanted == 0) return;
  bool advancing = true;
  size_t found = 0;
  const std::pair<int, int> segments[2] = {{start, words}, {1, start - 1}};
  int segmentStart = 0;  // the position of the segment's first word
  for (const auto& [from, to] : segments) {
    const int length = to - from + 1;
    if (length <= 0) continue;
    if (cursor.next < segmentStart + length && found < wanted) {
      const int begin = from + std::max(0, cursor.next - segmentStart);
      // The drill's cards from there on, in word order, beside the records
      // ("+drill" keeps SQLite on the primary key, in word order, read lazily).
      Statement& cards = HistoryStatement(
          "SELECT word, word_key FROM card WHERE word >= ?1 AND word <= ?2 AND +drill = ?3 ORDER BY word");
      cards.Bind(1, int64_t{begin}).Bind(2, int64_t{to}).Bind(3, int64_t{drill});
      bool haveCard = cards.Step();
      for (int word = begin; word <= to && found < wanted; ++word) {
        while (haveCard && cards.Int(0) < word) haveCard = cards.Step();
        WordRecord record = ReadDictionaryWord(word);
        bool known = IsEmptyEntry(record) || (haveCard && cards.Int(0) == word && cards.Blob(1) == WordKey(record));
        if (known) {
          if (advancing) cursor.next = segmentStart + (word - from) + 1;
          continue;
        }
        advancing = false;
        if (std::find(setAside.begin(), setAside.end(), word) != setAside.end()) continue;
        candidates.push_back({word, true, record});
        ++found;
      }
      cards.Reset();
    }
    segmentStart += length;
  }
}

// Words of the dictionary without a card of the drill, at least: a card
// whose record changed or became empty only makes the true number larger.
int FewestUnmetWords(int drill, int records) {
  Statement& cards = HistoryStatement("SELECT ifnull(sum(cards), 0) FROM page_total WHERE drill = ?1");
  cards.Bind(1, int64_t{drill});
  int64_t withCards = cards.Step() ? cards.Int(0) : 0;
  return static_cast<int>(std::max<int64_t>(0, NonEmptyWords(records) - withCards));
}

// Of the drill's due cards, those it asks today: under the most reviews a
// day, no more than the reviews left (none once they are done).
int DueToAskToday(int dueCount, const ReviewSettings& settings, int drill, int32_t today) {
  if (settings.maxReviewsPerDay <= 0) return dueCount;
  return std::min(dueCount, std::max(0, settings.maxReviewsPerDay - ReviewsToday(drill, today)));
}

bool IsRecent(int word, const std::array<int16_t, 3>& recent) {
  return std::find(recent.begin(), recent.end(), word) != recent.end();
}

}  // namespace

int DueCardsToAsk(int drill, int32_t today) {
  if (drill < 1 || drill > 3) return 0;
  return DueCards(drill, today).dueCount;
}

void NoteAnswerForQueue(int drill, int word, int32_t day, int32_t dueDay) {
  if (drill < 1 || drill > 3) return;
  HeldDueCards& held = heldDue[static_cast<size_t>(drill - 1)];
  if (held.history != HistoryGeneration() || held.today != day) return;
  WordDue& state = held.words[word];
  bool wasDue = state.due;
  state.due = dueDay <= day;
  if (state.due) {
    state.stamp = held.nextStamp++;
    held.order.push_back({word, state.stamp});
  }
  held.dueCount += static_cast<int>(state.due) - static_cast<int>(wasDue);
}

ReviewChoice ChooseReviewWord(ReviewDrill drill, int32_t today, const std::array<int16_t, 3>& recent,
                              const std::vector<int16_t>& setAside) {
  int d = static_cast<int>(drill);
  ReviewChoice choice;
  std::vector<Candidate> candidates;
  GuardHistory([&] {
    const ReviewSettings settings = ReadReviewSettings();
    int records = DictionaryRecords();
    HeldDueCards& due = DueCards(d, today);
    choice.dueLeft = DueToAskToday(due.dueCount, settings, d, today);
    const bool reviewsDone = settings.maxReviewsPerDay > 0 && ReviewsToday(d, today) >= settings.maxReviewsPerDay;
    if (!reviewsDone) AddDueWords(due, d, records, candidates);
    if (candidates.size() < candidatesWanted) {
      int newLeft = std::max(0, settings.newWordsPerDay - NewWordsToday(d, today) - static_cast<int>(setAside.size()));
      AddNewWords(d, records, std::min(candidatesWanted - candidates.size(), static_cast<size_t>(newLeft)), setAside,
                  candidates);
    }
    if (!candidates.empty()) return;
    // Nothing to ask: why.
    if (reviewsDone && due.dueCount > 0) {
      choice.end = ReviewDayEnd::reviewsLimit;
      choice.limit = settings.maxReviewsPerDay;
      return;
    }
    std::vector<Candidate> unmet;
    AddNewWords(d, records, 1, {}, unmet);
    choice.end = unmet.empty() ? ReviewDayEnd::allMet : ReviewDayEnd::newWordsLimit;
    choice.limit = settings.newWordsPerDay;
  });
  if (candidates.empty()) return choice;
  auto chosen = std::find_if(candidates.begin(), candidates.end(),
                             [&](const Candidate& c) { return !IsRecent(c.word, recent); });
  if (chosen == candidates.end()) chosen = candidates.begin();
  choice.word = static_cast<int16_t>(chosen->word);
  choice.isNew = chosen->isNew;
  programState.currentWord = chosen->record;
  return choice;
}

ReviewDayCounts CountReviewDay(ReviewDrill drill, int32_t today, bool withTomorrow) {
  int d = static_cast<int>(drill);
  ReviewDayCounts counts;
  GuardHistory([&] {
    const ReviewSettings settings = ReadReviewSettings();
    counts.dueNow = DueToAskToday(DueCards(d, today).dueCount, settings, d, today);
    const int limitLeft = std::max(0, settings.newWordsPerDay - NewWordsToday(d, today));
    const int records = DictionaryRecords();
    if (FewestUnmetWords(d, records) >= limitLeft) {
      // Enough words are surely left: no search through the dictionary.
      counts.newLeft = limitLeft;
    } else {
      std::vector<Candidate> unmet;
      AddNewWords(d, records, static_cast<size_t>(limitLeft), {}, unmet);
      counts.newLeft = static_cast<int>(unmet.size());
    }
    Statement& answers = HistoryStatement("SELECT right + wrong FROM day_total WHERE day = ?1 AND drill = ?2");
    answers.Bind(1, int64_t{today}).Bind(2, int64_t{d});
    // Two counts of up to 2^31 - 1 each: their sum is held to what an int shows.
    counts.answersToday = answers.Step() ? ClampedInt(answers.Int(0)) : 0;
    if (!withTomorrow) return;
    Statement& tomorrow = HistoryStatement("SELECT word, word_key FROM card WHERE drill = ?1 AND due_day = ?2");
    tomorrow.Bind(1, int64_t{d}).Bind(2, int64_t{today + 1});
    while (tomorrow.Step()) counts.dueTomorrow += CardAskable(tomorrow.Int(0), tomorrow.Blob(1), records) ? 1 : 0;
  });
  return counts;
}
