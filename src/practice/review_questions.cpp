#include "practice/review_questions.h"

#include <algorithm>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "practice/review_introduction.h"

namespace {

constexpr int messageY = 155;
// Other questions a word introduced waits for, when there are any.
constexpr int questionsBeforeAsking = 3;

// The new word shown but not yet asked in this drill.
struct IntroducedWord {
  int16_t word = 0;
  WordRecord record;
  int questionsSince = 0;
};
std::optional<IntroducedWord> introduced;

// Lines where the word would stand, then a key; the drill ends after them.
// A long line (a history's failure) goes on in the rows below, whole.
void EndWithLines(const std::string& line, const std::string& second = "") {
  int y = messageY;
  for (const std::string& row : HistoryLineRows(line, 75)) {
    WriteTextAt(20, y, row);
    y += 10;
  }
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
  return "That is all for today: " + IntToText(limit) + (limit == 1 ? " new word" : " new words") +
         " met and nothing else is due.";
}

std::optional<int16_t> ChooseReviewQuestion(const DrillHeader& header, int number) {
  ProgramState& s = programState;
  if (number == 1) introduced.reset();
  try {
    const int32_t today = ReviewDayOf(LocalNow());
    for (;;) {
      const int16_t setAside = introduced ? introduced->word : 0;
      ReviewChoice choice = ChooseReviewWord(header.drill, today, s.recentWords, setAside);
      // While a word introduced waits, a due card counts as another question
      // even if it was asked lately (not the last one): better than a new word.
      if (introduced && introduced->questionsSince < questionsBeforeAsking && choice.isNew && choice.dueLeft > 0) {
        ReviewChoice due = ChooseReviewWord(header.drill, today, {s.recentWords[0], 0, 0}, setAside);
        if (due.word != 0 && !due.isNew) choice = due;
      }
      // The word introduced is asked after its questions, or when the only
      // other thing would be nothing or another introduction.
      if (introduced && (introduced->questionsSince >= questionsBeforeAsking || choice.word == 0 || choice.isNew)) {
        const int16_t word = introduced->word;
        s.currentWord = introduced->record;
        introduced.reset();
        WriteNumberLine(number, choice.dueLeft, true);
        return word;
      }
      if (choice.word == 0) {
        EndWithLines(ReviewEndLine(choice.end, choice.limit), NextDueLine(header.drill, today));
        return std::nullopt;
      }
      if (choice.isNew && ReadReviewSettings().introduceNewWords) {
        ShowIntroduction(header, ReviewSourceLine(header.firstLine));
        introduced = IntroducedWord{choice.word, s.currentWord, 0};
        continue;
      }
      if (introduced) ++introduced->questionsSince;
      WriteNumberLine(number, choice.dueLeft, choice.isNew);
      return choice.word;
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
    int y = 255;
    for (const std::string& row : HistoryLineRows(error.what(), 75)) {
      WriteTextAt(20, y, row);
      y += 10;
    }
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
