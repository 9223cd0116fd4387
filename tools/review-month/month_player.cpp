/*
 * Drives Tangocho through a month of evenings with a scripted front end. PlayReadingMonth starts
 * one run per day, and each run gets a fresh Learner as the front end, a fixed seed, and a clock
 * that begins at that day's evening. Whenever the program waits for a key, the Learner reads the
 * virtual screen, queues the keys its rules call for and hands them out one at a time; a screen
 * that matches no rule throws. The answer counter lives in PlayReadingMonth and reaches each day's
 * Learner by reference, so the every-fifth-wrong rule counts across days.
 */
#include "month_player.h"

#include <ctime>
#include <deque>
#include <stdexcept>

#include "common/program_state.h"
#include "control/run.h"
#include "frontends/headless/snapshot.h"
#include "platform/front_end.h"
#include "platform/platform.h"
#include "review/review.h"

namespace {

// Matches a prefix of any graphics text, so a line may carry more after the quoted start.
bool HasTextStarting(const VirtualScreen& s, const std::string& start) {
  for (const GraphicsText& t : s.texts)
    if (t.text.rfind(start, 0) == 0) return true;
  return false;
}

bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
  for (const std::string& r : rows)
    if (r == row) return true;
  return false;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The learner of one day: looks at the screen whenever the program waits
// for a key and types what the day's plan calls for.
class Learner final : public FrontEnd {
 public:
  Learner(const MonthPlan& monthPlan, int dayIndex, int64_t evening, bool practiseToday, int& answersSoFar,
          bool lastDay, const std::string& pictureFile, MonthProgress* seen)
      : plan(monthPlan), firstDay(dayIndex == 0), start(evening), practise(practiseToday), answers(answersSoFar),
        lookAtProgress(lastDay), progressPng(pictureFile), progress(seen) {}

  // Decide runs only when the queue is empty, so a multi-key entry such as the first day's page
  // range is typed out in full before the screen is read again. Each key moves the virtual clock
  // on by one second.
  uint8_t WaitForKey() override {
    if (pending.empty()) Decide();
    uint8_t key = static_cast<uint8_t>(pending.front());
    pending.pop_front();
    milliseconds += 1000;
    return key;
  }
  std::optional<uint8_t> PollKey() override { return std::nullopt; }
  void StartTone(int) override {}
  void StopTone() override {}
  void Sleep(int ms) override { milliseconds += ms; }
  int64_t TimeOfDay() override { return 0; }
  // Time is the day's start plus the whole seconds spent on keys and sleeps; the UTC offset is the
  // host's local zone at that moment.
  LocalTime Now() override {
    std::time_t now = static_cast<std::time_t>(start + milliseconds / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalTime{static_cast<int64_t>(now), static_cast<int32_t>(local.tm_gmtoff)};
  }

  int asked = 0;
  int right = 0;

 private:
  void Type(const std::string& keys) { pending.insert(pending.end(), keys.begin(), keys.end()); }

  void Decide() {
    const VirtualScreen& s = Screen();
    if (s.graphicsMode) {
      DecideInGraphics(s);
    } else {
      DecideInText(TextRows(s));
    }
    // An empty queue means no rule matched; throwing with the screen's rows stops the run instead
    // of waiting for a key forever.
    if (pending.empty()) {
      std::string shown = s.graphicsMode ? "graphics" : "text";
      for (const std::string& row : TextRows(s)) shown += "\n" + row;
      throw std::runtime_error("the learner did not expect this screen: " + shown);
    }
  }

  void DecideInGraphics(const VirtualScreen& s) {
    if (HasTextStarting(s, "Press any key to see the report.") ||
        HasTextStarting(s, "Press any key when you have learnt it.")) {
      Type(" ");
    } else if (HasTextStarting(s, "Press q to quit")) {
      Type(asked >= plan.questionsPerDay ? "q" : "a");
    } else if (HasTextStarting(s, "Press any key to return.") || HasTextStarting(s, "f: fit to your answers")) {
      if (!progressPng.empty()) WritePng(s, progressPng);
      if (progress != nullptr) {
        progress->day = ReviewDayOf(Now());
        progress->figures = GatherProgress(progress->day);
      }
      Type(" ");
    } else if (HasTextStarting(s, "( No. ")) {
      // Every fifth answer of the month is wrong.
      ++asked;
      // Because answers is shared, a month's count carries over: if one evening ends on answer 38,
      // the next evening's second answer is the 40th and is typed wrong.
      ++answers;
      if (answers % 5 == 0) {
        Type("x\r");
      } else {
        ++right;
        Type(Trimmed(programState.currentWord.reading.Text()) + "\r");
      }
    }
  }

  void DecideInText(const std::vector<std::string>& rows) {
    if (HasRow(rows, "  REPORT:")) {
      Type(" ");
    } else if (HasRow(rows, "  Write the new settings to disk?   (y/n)")) {
      Type("y");
    } else if (HasRow(rows, "  5)   Progress")) {
      Type("5");
    } else if (HasRow(rows, "  4)   Review the words that are due")) {
      // On the first day the review menu gets the range 1 to plan.pageTo followed by 49. Clearing
      // firstDay here makes the main menu go on to the drill when it is shown next.
      Type(firstDay ? "11\r" + std::to_string(plan.pageTo) + "\r49" : "9");
      firstDay = false;
    } else if (HasRow(rows, "  9)   Quit the program")) {
      if (firstDay && practise) {
        Type("4");
      } else if (practise && !drilled) {
        Type("1");
        drilled = true;
      } else if (lookAtProgress && !looked) {
        Type("6");
        looked = true;
      } else {
        Type("9");
      }
    } else if (HasRow(rows, std::string(31, ' ') + "Gambatte kudasai.")) {
      Type(" ");
    }
  }

  const MonthPlan& plan;
  bool firstDay;
  int64_t start;
  bool practise;
  // A reference to PlayReadingMonth's counter, which must outlive the Learner.
  int& answers;
  bool lookAtProgress;
  std::string progressPng;
  MonthProgress* progress;
  int64_t milliseconds = 0;
  bool drilled = false;
  bool looked = false;
  std::deque<char> pending;
};

}  // namespace

std::vector<MonthDay> PlayReadingMonth(const MonthPlan& plan, const std::string& progressPng,
                                       MonthProgress* progress) {
  std::vector<MonthDay> days;
  int answers = 0;
  for (int d = 0; d < plan.days; ++d) {
    MonthDay day;
    // Days are exactly 86400 seconds apart, so a clock change moves the local hour of later runs.
    day.evening = plan.firstEvening + int64_t{86400} * d;
    const bool last = d == plan.days - 1;
    // With skipEvery 10 and 30 days, d = 9 and d = 19 are skipped. d = 29 would also be skipped,
    // but it is the last day, so 28 days are practised.
    day.practised = d == 0 || last || plan.skipEvery == 0 || (d + 1) % plan.skipEvery != 0;
    Learner learner(plan, d, day.evening, day.practised, answers, last, last ? progressPng : "",
                    last ? progress : nullptr);
    ResetPlatform();
    SetFrontEnd(&learner);
    SetFixedSeed(1);
    // The Learner lives in this stack frame, so on a throw the history and program state are
    // closed and the front end is unset before the exception is rethrown.
    try {
      day.exitCode = RunTangocho({plan.dataSet});
    } catch (...) {
      CloseHistory();
      ResetProgramState();
      SetFrontEnd(nullptr);
      throw;
    }
    SetFrontEnd(nullptr);
    day.asked = learner.asked;
    day.right = learner.right;
    days.push_back(day);
    // A failed run ends the month early; main reports its status.
    if (day.exitCode != 0) break;
  }
  return days;
}
