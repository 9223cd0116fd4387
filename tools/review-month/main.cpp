// tangocho-review-month: a month of the reading drill in review, played on
// the headless clock by a learner who gets every fifth answer wrong; then
// the figures of the progress screen, its picture, and the answers of one
// word with the memory the history keeps after each.
//   tangocho-review-month [--start YYYY-MM-DDTHH:MM] [--days N] [--pages N] [--png OUT.png] DATASET
// DATASET is changed: use a copy. Its history DATASET.rev must not exist.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "frontends/headless/headless_front_end.h"
#include "month_player.h"
#include "platform/platform.h"
#include "practice/review_questions.h"
#include "review/review.h"

namespace {

const char* const usage =
    "usage: tangocho-review-month [--start YYYY-MM-DDTHH:MM] [--days N] [--pages N] [--png OUT.png] DATASET\n";

void PrintFigures(const ProgressFigures& f, int32_t today) {
  std::printf("\nProgress on %s\n", DayDate(today).c_str());
  std::printf("days in a row %d, answers today %d, minutes today %d\n", f.daysInARow, f.answersToday,
              f.minutesToday);
  std::printf("answers per day (right+wrong), oldest first:\n ");
  for (const DayAnswers& d : f.answersPerDay) std::printf(" %d+%d", d.right, d.wrong);
  int dueNow = 0;
  for (const DrillStages& d : f.drills) dueNow += d.dueToday;
  std::printf("\ndue now (today or overdue, all drills): %d\ndue per day from tomorrow:\n ", dueNow);
  for (int n : f.duePerDay) std::printf(" %d", n);
  const char* names[3] = {"reading", "meaning", "Japanese word"};
  std::printf("\n%-14s %5s %5s %5s %6s  %s\n", "drill", "new", "due", "young", "mature", "right on due");
  for (size_t i = 0; i < 3; ++i) {
    const DrillStages& d = f.drills[i];
    std::printf("%-14s %5d %5d %5d %6d  %.1f %% of %d\n", names[i], d.unmetWords, d.dueToday, d.young, d.mature,
                100 * d.rightShareOnDue, d.dueAnswers);
  }
}

void PrintBusiestWord(const std::string& history) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot read %s\n", history.c_str());
    sqlite3_close(db);
    return;
  }
  // The word with the fewest answers, at least four, one of them wrong:
  // short enough to work out by hand, with a lapse in it.
  const char* query =
      "SELECT word, day, correct, elapsed_days, stability, difficulty, due_day, answer FROM review "
      "WHERE drill = 1 AND word = (SELECT word FROM review WHERE drill = 1 GROUP BY word "
      "HAVING count(*) >= 4 AND sum(1 - correct) >= 1 ORDER BY count(*), word LIMIT 1) ORDER BY id";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK) {
    std::printf("\none word's answers in the reading drill:\n");
    std::printf("%5s %-11s %-6s %3s %12s %12s %-11s %s\n", "word", "day", "answer", "t", "S", "D", "due", "typed");
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // A card's first answer has no days since the one before.
      std::string elapsed =
          sqlite3_column_type(statement, 3) == SQLITE_NULL ? "-" : std::to_string(sqlite3_column_int(statement, 3));
      std::printf("%5d %-11s %-6s %3s %12.6f %12.7f %-11s %s\n", sqlite3_column_int(statement, 0),
                  DayDate(sqlite3_column_int(statement, 1)).c_str(),
                  sqlite3_column_int(statement, 2) ? "right" : "wrong", elapsed.c_str(),
                  sqlite3_column_double(statement, 4), sqlite3_column_double(statement, 5),
                  DayDate(sqlite3_column_int(statement, 6)).c_str(),
                  reinterpret_cast<const char*>(sqlite3_column_text(statement, 7)));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

LocalTime LocalAt(int64_t seconds) {
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  return LocalTime{seconds, static_cast<int32_t>(local.tm_gmtoff)};
}

}  // namespace

int main(int argc, char** argv) {
  MonthPlan plan;
  std::string startText = "2026-11-14T20:00";
  std::string png;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--start" && i + 1 < argc) {
      startText = argv[++i];
    } else if (a == "--days" && i + 1 < argc) {
      plan.days = std::atoi(argv[++i]);
    } else if (a == "--pages" && i + 1 < argc) {
      plan.pageTo = std::atoi(argv[++i]);
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (plan.dataSet.empty() && a.rfind("--", 0) != 0) {
      plan.dataSet = a;
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  std::optional<int64_t> start = ParseLocalMinute(startText);
  if (plan.dataSet.empty() || !start || plan.days < 1 || plan.pageTo < 1) {
    std::fputs(usage, stderr);
    return 2;
  }
  if (std::filesystem::exists(plan.dataSet + ".rev")) {
    std::fprintf(stderr, "tangocho-review-month: %s.rev exists already; use a fresh copy\n", plan.dataSet.c_str());
    return 1;
  }
  plan.firstEvening = *start;
  MonthProgress progress;
  std::vector<MonthDay> days = PlayReadingMonth(plan, png, &progress);
  std::printf("%-11s %6s %6s\n", "day", "asked", "right");
  for (const MonthDay& d : days) {
    if (d.exitCode != 0) {
      std::fprintf(stderr, "tangocho-review-month: a run ended with status %d\n", d.exitCode);
      return 1;
    }
    if (d.practised) std::printf("%-11s %6d %6d\n", DayDate(ReviewDayOf(LocalAt(d.evening))).c_str(), d.asked, d.right);
  }
  PrintFigures(progress.figures, progress.day);
  PrintBusiestWord(plan.dataSet + ".rev");
  return 0;
}
