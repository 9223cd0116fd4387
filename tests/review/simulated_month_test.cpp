// A month of the reading drill in review, played day by day on the virtual
// clock by a learner who gets every fifth answer wrong: the progress screen
// shows what was played, and every answer in the history carries the memory
// that the scheduler gives for the card's answers before it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "frontends/headless/headless_front_end.h"
#include "month_player.h"
#include "review/review.h"
#include "support/fixture.h"

namespace {

struct Answer {
  int word, day, correct, elapsed, due;
  double stability, difficulty;
};

std::vector<Answer> ReadingAnswers(const std::string& history) {
  std::vector<Answer> answers;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT word, day, correct, coalesce(elapsed_days, -1), due_day, stability, difficulty FROM review "
        "WHERE drill = 1 ORDER BY id";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        answers.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                           sqlite3_column_int(st, 3), sqlite3_column_int(st, 4), sqlite3_column_double(st, 5),
                           sqlite3_column_double(st, 6)});
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return answers;
}

TEST(SimulatedMonth, TheProgressScreenShowsTheMonthAndEachAnswerFollowsTheScheduler) {
  FixtureDataSet set;
  for (int n = 1; n <= 60; ++n) set.words.push_back(NumberedWord(n));
  set.glyphs = StandardGlyphs(60);
  MonthPlan plan;
  plan.dataSet = WriteDataSet(set, MakeTempDirectory());
  plan.firstEvening = *ParseLocalMinute("2026-11-14T20:00");
  plan.days = 30;
  plan.questionsPerDay = 30;
  plan.pageTo = 3;
  const std::string picture = MakeTempDirectory() + "/progress.png";
  MonthProgress progress;
  std::vector<MonthDay> days = PlayReadingMonth(plan, picture, &progress);
  ASSERT_EQ(days.size(), 30u);

  // Days 10 and 20 skipped; the screen's last 30 days are the month's.
  int asked = 0, right = 0;
  for (size_t d = 0; d < days.size(); ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    EXPECT_EQ(days[d].exitCode, 0);
    EXPECT_EQ(days[d].practised, d != 9 && d != 19);
    const DayAnswers& shown = progress.figures.answersPerDay[d];
    EXPECT_EQ(shown.right, days[d].right);
    EXPECT_EQ(shown.wrong, days[d].asked - days[d].right);
    asked += days[d].asked;
    right += days[d].right;
  }
  EXPECT_EQ(asked - right, asked / 5);
  int inARow = 0;
  while (inARow < 30 && days[29 - static_cast<size_t>(inARow)].asked > 0) ++inARow;
  EXPECT_EQ(progress.figures.daysInARow, inARow);
  EXPECT_LE(inARow, 10);
  EXPECT_EQ(progress.figures.answersToday, days.back().asked);
  EXPECT_EQ(progress.figures.drills[1].unmetWords, 60);  // the meaning drill was never played
  EXPECT_TRUE(std::filesystem::exists(picture));

  // Each card's answers replayed through the scheduler give what the history keeps.
  std::vector<Answer> answers = ReadingAnswers(plan.dataSet + ".rev");
  ASSERT_EQ(static_cast<int>(answers.size()), asked);
  std::map<int, std::pair<CardMemory, int>> cards;  // word: memory and day of the last answer
  for (const Answer& a : answers) {
    SCOPED_TRACE("word " + std::to_string(a.word) + " on day " + std::to_string(a.day));
    auto card = cards.find(a.word);
    CardMemory memory;
    if (card == cards.end()) {
      EXPECT_EQ(a.elapsed, -1);
      memory = FirstAnswerMemory(a.correct == 1);
    } else {
      EXPECT_EQ(a.elapsed, a.day - card->second.second);
      memory = NextAnswerMemory(card->second.first, a.elapsed, a.correct == 1);
    }
    EXPECT_NEAR(a.stability, memory.stability, 1e-9);
    EXPECT_NEAR(a.difficulty, memory.difficulty, 1e-9);
    EXPECT_EQ(a.due, a.day + DaysUntilDue(memory.stability, a.correct == 1));
    cards[a.word] = {memory, a.day};
  }
}

}  // namespace
