#include "practice/review_questions.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"

const char* const reviewSourceLine = "from the words that are due for review.";

namespace {

constexpr int messageY = 155;

// One line where the word would stand, then a key; the drill ends after it.
void EndWithLine(const std::string& line) {
  // A long line (a history's failure) goes on in the rows below, whole.
  int y = messageY;
  for (const std::string& row : HistoryLineRows(line, 75)) {
    WriteTextAt(20, y, row);
    y += 10;
  }
  WriteTextAt(20, 390, "Press any key to see the report.");
  ReadLastKey();
}

std::string NothingLeftLine(ReviewDrill drill, int32_t today) {
  const std::string nothing = "Nothing is due and no new word is left. ";
  std::optional<int32_t> next = NextDueDay(drill, today);
  if (!next) return nothing + "Choose other pages to learn more.";
  return nothing + "Next due: " + DayDate(*next) + (*next == today + 1 ? " (tomorrow)." : ".");
}

}  // namespace

std::string DayDate(int32_t day) {
  std::time_t seconds = static_cast<std::time_t>(day) * 86400;
  std::tm date{};
  gmtime_r(&seconds, &date);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
  return text;
}

std::optional<int16_t> ChooseReviewQuestion(ReviewDrill drill, int number) {
  ProgramState& s = programState;
  try {
    const int32_t today = ReviewDayOf(LocalNow());
    ReviewChoice choice = ChooseReviewWord(drill, today, s.recentWords);
    if (choice.word == 0) {
      EndWithLine(NothingLeftLine(drill, today));
      return std::nullopt;
    }
    WriteTextAt(20, 80,
                "( No. " + IntToText(number) + " )   still due today: " + IntToText(choice.dueLeft) +
                    (choice.isNew ? "   (a new word)" : ""));
    return choice.word;
  } catch (const HistoryError& error) {
    EndWithLine(error.what());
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

std::string ReviewReportLine() {
  try {
    const int32_t today = ReviewDayOf(LocalNow());
    return "  Answers given today: " + IntToText(AnswersOnDay(today)) +
           ".  Words due for review tomorrow: " + IntToText(CardsDueOnDay(today + 1)) + ".";
  } catch (const HistoryError& error) {
    return "  " + std::string(error.what());
  }
}
