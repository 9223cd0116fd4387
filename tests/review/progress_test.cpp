// The figures of the progress screen from a small history.
#include <gtest/gtest.h>

#include <sstream>

#include "review/review_support.h"
#include "support/session.h"

namespace {

std::string Describe(const ProgressFigures& f) {
  std::ostringstream out;
  for (const DayAnswers& day : f.answersPerDay) out << day.right << "/" << day.wrong << " ";
  out << "| ";
  for (int due : f.duePerDay) out << due << " ";
  for (const DrillStages& d : f.drills)
    out << "| " << d.newInRange << " " << d.dueToday << " " << d.young << " " << d.mature << " " << d.rightShareOnDue
        << " " << d.dueAnswers;
  out << " | " << f.daysInARow << " " << f.answersToday << " " << f.minutesToday;
  return out.str();
}

TEST(Progress, FiguresOfASmallHistory) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(40));
  OpenHistory(name);
  const int32_t today = 20'100;
  using enum ReviewDrill;
  // Word 7 of the reading drill, asked at growing intervals until mature.
  Answer(reading, 7, true, OnDay(today - 29));
  Answer(reading, 7, true, OnDay(today - 25));
  Answer(reading, 7, true, OnDay(today - 5));
  Answer(reading, 1, true, OnDay(today - 2));
  Answer(reading, 2, true, OnDay(today - 2));
  Answer(reading, 3, true, OnDay(today - 2));
  Answer(reading, 4, false, OnDay(today - 2));
  Answer(reading, 4, true, OnDay(today - 2, 13));
  Answer(meaning, 6, true, OnDay(today - 1));
  Answer(reading, 1, true, OnDay(today, 9), 60'000);
  Answer(reading, 2, false, OnDay(today, 9, 1), 30'000);
  Answer(meaning, 5, true, OnDay(today, 25), 60'000);  // 01:00 the next morning counts for today

  ProgressFigures figures = GatherProgress(today);
  const std::pair<size_t, DayAnswers> days[] = {{0, {1, 0}}, {4, {1, 0}}, {24, {1, 0}}, {27, {4, 1}}, {28, {1, 0}},
                                                {29, {2, 1}}};
  int answerDays = 0;
  for (size_t i = 0; i < 30; ++i) {
    DayAnswers expected{};
    for (const auto& [index, answers] : days)
      if (index == i) expected = answers;
    EXPECT_EQ(figures.answersPerDay[i].right, expected.right) << i;
    EXPECT_EQ(figures.answersPerDay[i].wrong, expected.wrong) << i;
    answerDays += figures.answersPerDay[i].right + figures.answersPerDay[i].wrong > 0;
  }
  EXPECT_EQ(answerDays, 6);
  EXPECT_EQ(figures.answersToday, 3);
  EXPECT_EQ(figures.minutesToday, 3);
  EXPECT_EQ(figures.daysInARow, 3);

  // Reading: word 7 mature; word 1 young; words 2 (wrong today), 3 (due today) and 4 due.
  const DrillStages& readingStages = figures.drills[0];
  EXPECT_EQ(readingStages.mature, 1);
  EXPECT_EQ(readingStages.young, 1);
  EXPECT_EQ(readingStages.dueToday, 3);
  EXPECT_EQ(readingStages.newInRange, 35);
  // Answers on a later day than the card's last: word 7 twice, words 1 and 2 today.
  EXPECT_EQ(readingStages.dueAnswers, 4);
  EXPECT_DOUBLE_EQ(readingStages.rightShareOnDue, 0.75);
  const DrillStages& meaningStages = figures.drills[1];
  EXPECT_EQ(meaningStages.young, 2);
  EXPECT_EQ(meaningStages.dueToday + meaningStages.mature + meaningStages.dueAnswers, 0);
  EXPECT_EQ(meaningStages.newInRange, 38);
  EXPECT_EQ(figures.drills[2].newInRange, 40);

  // Due later: word 6 tomorrow, word 5 the day after, word 1 as scheduled.
  int word1Due = DaysUntilDue(NextAnswerMemory(FirstAnswerMemory(true), 2, true).stability, true);
  std::array<int, 30> due{};
  due[0] = 1;
  due[1] = 1;
  due[static_cast<size_t>(word1Due - 1)] += 1;
  EXPECT_EQ(figures.duePerDay, due);

  // The next day without answers yet: the run still counts, up to yesterday.
  EXPECT_EQ(GatherProgress(today + 1).daysInARow, 3);
  EXPECT_EQ(GatherProgress(today + 2).daysInARow, 0);

  // Figures kept up to date by each answer are those read afresh.
  GatherProgress(today);
  Answer(reading, 3, true, OnDay(today, 10), 20'000);
  Answer(japaneseWord, 40, false, OnDay(today, 10, 1));
  ProgressFigures kept = GatherProgress(today);
  EXPECT_EQ(kept.drills[0].dueToday, 2);
  EXPECT_EQ(kept.answersToday, 5);
  CloseHistory();
  OpenHistory(name);
  EXPECT_EQ(Describe(kept), Describe(GatherProgress(today)));
}

}  // namespace
