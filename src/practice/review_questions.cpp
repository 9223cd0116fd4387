#include "practice/review_questions.h"

#include <algorithm>
#include <vector>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "practice/review_introduction.h"

namespace {

constexpr int messageY = 155;
// Other questions a word introduced waits for, when there are any.
constexpr int questionsBeforeAsking = 3;
// The most words introduced and not yet asked at a time.
constexpr size_t mostWaiting = 4;

// A new word shown but not yet asked in this drill. It is in no history
// until it is answered: a drill that ends first forgets it.
struct WaitingWord {
  int16_t word = 0;
  WordRecord record;
  int questionsSince = 0;
};
std::vector<WaitingWord> waiting;  // the longest waiting first

// A word the queue offers, with its record (each choice reloads currentWord).
struct Offered {
  ReviewChoice choice;
  WordRecord record;
};

// A line at (20, y) in the 8x8 font; a long one (a history's failure) goes
// on in the rows below, whole. Returns the y below its last row.
int WriteWrappedLine(int y, const std::string& line) {
  for (const std::string& row : HistoryLineRows(line, 75)) {
    WriteTextAt(20, y, row);
    y += 10;
  }
  return y;
}

// Lines where the word would stand, then a key; the drill ends after them.
void EndWithLines(const std::string& line, const std::string& second = "") {
  const int y = WriteWrappedLine(messageY, line);
  if (!second.empty()) WriteTextAt(20, y + 10, second);
  WriteTextAt(20, 390, "Press any key to see the report.");
  ReadLastKey();
}

std::string NextDueLine(ReviewDrill drill, int32_t today) {
  std::optional<int32_t> next = NextDueDay(drill, today);
  if (!next) return "";
  return "Next due: " + DayDate(*next) + (*next == today + 1 ? " (tomorrow)." : ".");
}

void WriteNumberLine(int number, int dueLeft, bool isNew) {
  WriteTextAt(20, 80,
              "( No. " + IntToText(number) + " )   still due today: " + IntToText(dueLeft) +
                  (isNew ? "   (a new word)" : ""));
}

}  // namespace

std::string ReviewSourceLine(const std::string& firstLine) {
  const std::string ending = "from the";
  const bool endsFromThe =
      firstLine.size() >= ending.size() && firstLine.compare(firstLine.size() - ending.size(), ending.size(), ending) == 0;
  return endsFromThe ? "words that are due for review." : "from the words that are due for review.";
}

std::string ReviewEndLine(ReviewDayEnd end, int limit) {
  switch (end) {
    case ReviewDayEnd::reviewsLimit:
      return "That is all for today: the most reviews a day (" + IntToText(limit) + ") are done.";
    case ReviewDayEnd::allMet:
      return "Every word of this data set has been met, and nothing else is due today.";
    case ReviewDayEnd::newWordsLimit:
    case ReviewDayEnd::none:
      break;
  }
  if (limit <= 0) return "That is all for today: nothing is due, and new words are off (review settings).";
  return "That is all for today: " + IntToText(limit) + (limit == 1 ? " new word" : " new words") +
         " met and nothing else is due.";
}

namespace {

std::vector<int16_t> WaitingNumbers() {
  std::vector<int16_t> numbers;
  for (const WaitingWord& w : waiting) numbers.push_back(w.word);
  return numbers;
}

// Puts the word asked into currentWord and the number line; every word
// still waiting has waited for one more question.
int16_t Ask(int number, int16_t word, const WordRecord& record, int dueLeft, bool isNew) {
  programState.currentWord = record;
  std::erase_if(waiting, [&](const WaitingWord& w) { return w.word == word; });
  for (WaitingWord& w : waiting) ++w.questionsSince;
  WriteNumberLine(number, dueLeft, isNew);
  return word;
}

}  // namespace

std::optional<int16_t> ChooseReviewQuestion(const DrillHeader& header, int number) {
  ProgramState& s = programState;
  if (number == 1) waiting.clear();
  try {
    const int32_t today = ReviewDayOf(LocalNow());
    const bool introduce = ReadReviewSettings().introduceNewWords;
    const int16_t last = s.recentWords[0];
    for (;;) {
      const std::vector<int16_t> aside = WaitingNumbers();
      Offered first{ChooseReviewWord(header.drill, today, s.recentWords, aside), s.currentWord};
      if (!introduce || (waiting.empty() && first.choice.word == 0)) {
        if (first.choice.word == 0) {
          EndWithLines(ReviewEndLine(first.choice.end, first.choice.limit), NextDueLine(header.drill, today));
          return std::nullopt;
        }
        return Ask(number, first.choice.word, first.record, first.choice.dueLeft, first.choice.isNew);
      }
      // The due card to ask, if any but the last one asked (a recent one
      // rather than none), and the next new word.
      std::optional<Offered> due;
      std::optional<Offered> fresh;
      if (first.choice.word != 0 && !first.choice.isNew && first.choice.word != last) due = first;
      if (first.choice.isNew) fresh = first;
      if (!due && first.choice.word != 0 && first.choice.dueLeft > 0) {
        Offered other{ChooseReviewWord(header.drill, today, {last, 0, 0}, aside), s.currentWord};
        if (other.choice.word != 0 && !other.choice.isNew && other.choice.word != last) due = other;
      }
      auto ready = std::find_if(waiting.begin(), waiting.end(),
                                [](const WaitingWord& w) { return w.questionsSince >= questionsBeforeAsking; });
      const bool canIntroduce = fresh && waiting.size() < mostWaiting;
      // A word that has waited long enough comes first; while nothing is due
      // the next new word is introduced before it, so that each word asked
      // is followed by one introduced.
      if (ready != waiting.end() && (due || !canIntroduce)) {
        const WaitingWord chosen = *ready;
        return Ask(number, chosen.word, chosen.record, first.choice.dueLeft, true);
      }
      if (due) return Ask(number, due->choice.word, due->record, due->choice.dueLeft, false);
      if (canIntroduce) {
        s.currentWord = fresh->record;
        ShowIntroduction(header, ReviewSourceLine(header.firstLine));
        waiting.push_back({fresh->choice.word, fresh->record, 0});
        continue;
      }
      if (!waiting.empty()) {
        const WaitingWord longest = waiting.front();
        return Ask(number, longest.word, longest.record, first.choice.dueLeft, true);
      }
      // Only the card just asked is left: it is asked again.
      return Ask(number, first.choice.word, first.record, first.choice.dueLeft, first.choice.isNew);
    }
  } catch (const HistoryError& error) {
    EndWithLines(error.what());
    return std::nullopt;
  }
}

bool RecordReviewQuestion(ReviewDrill drill, int16_t word, const DrillAnswer& answer, const LocalTime& shown) {
  const LocalTime answered = LocalNow();
  const int64_t milliseconds = (answered.unixSeconds - shown.unixSeconds) * 1000;
  try {
    RecordReviewAnswer(drill, word, answer.text, answer.right, answered,
                       static_cast<int>(std::min<int64_t>(milliseconds, 24 * 3600 * 1000)));
    return true;
  } catch (const HistoryError& error) {
    SetGraphicsFont(GraphicsFont::Bitmap8);
    WriteWrappedLine(255, error.what());
    WriteTextAt(20, 390, "Press any key to see the report.");
    ReadLastKey();
    return false;
  }
}

std::string ReviewReportLine(ReviewDrill drill) {
  try {
    const ReviewDayCounts counts = CountReviewDay(drill, ReviewDayOf(LocalNow()));
    return "  Answers today: " + IntToText(counts.answersToday) + ".  Still due today: " + IntToText(counts.dueNow) +
           ".  Due tomorrow: " + IntToText(counts.dueTomorrow) + ".";
  } catch (const HistoryError& error) {
    return "  " + std::string(error.what());
  }
}
