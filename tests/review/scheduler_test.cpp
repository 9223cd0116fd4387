// The scheduler against published reference values, and review days.
#include <gtest/gtest.h>

#include "review/review.h"

namespace {

// The reference values are given to 7 or 8 significant digits.
void ExpectClose(double expected, double actual) { EXPECT_NEAR(actual, expected, 2e-6 * expected) << expected; }

TEST(Scheduler, RetrievabilityMatchesTheReferenceValues) {
  const struct {
    double days, stability, r;
  } cases[] = {{0, 1, 1.0}, {1, 2, 0.9403443}, {2, 3, 0.9253786}, {3, 4, 0.9185229}, {4, 4, 0.9}, {5, 2, 0.8261359}};
  for (const auto& c : cases) EXPECT_NEAR(Retrievability(c.days, c.stability), c.r, 5e-8) << c.days << " " << c.stability;
}

TEST(Scheduler, TwoAnswersOneDayApart) {
  CardMemory bothRight = NextAnswerMemory(FirstAnswerMemory(true), 1, true);
  ExpectClose(7.3153, bothRight.stability);
  ExpectClose(2.1112142, bothRight.difficulty);
  CardMemory bothWrong = NextAnswerMemory(FirstAnswerMemory(false), 1, false);
  ExpectClose(0.10088589, bothWrong.stability);
  ExpectClose(8.806304, bothWrong.difficulty);
}

TEST(Scheduler, AnswersAtRetrievabilityNinetyPercent) {
  // R = 0.9 exactly when the days equal the stability.
  ExpectClose(25.602541, NextAnswerMemory({5, 1}, 5, true).stability);
  ExpectClose(1.0525396, NextAnswerMemory({5, 1}, 5, false).stability);
}

TEST(Scheduler, FirstAnswersAndTheSameDay) {
  CardMemory right = FirstAnswerMemory(true);
  EXPECT_DOUBLE_EQ(right.stability, 2.3065);
  ExpectClose(2.1181040, right.difficulty);
  CardMemory wrong = FirstAnswerMemory(false);
  EXPECT_DOUBLE_EQ(wrong.stability, 0.212);
  ExpectClose(6.4133, wrong.difficulty);
  // Again on the same day: a right answer never lowers stability, a wrong one does.
  EXPECT_GE(NextAnswerMemory({30, 5}, 0, true).stability, 30);
  EXPECT_LT(NextAnswerMemory({30, 5}, 0, false).stability, 30);
  // Difficulty stays within 1 to 10 however often the answer is wrong.
  CardMemory memory = wrong;
  for (int i = 0; i < 50; ++i) memory = NextAnswerMemory(memory, 1, false);
  EXPECT_LE(memory.difficulty, 10);
  EXPECT_GE(memory.stability, 0.001);
}

TEST(Scheduler, DaysUntilDue) {
  EXPECT_EQ(DaysUntilDue(7.3153, true), 7);
  EXPECT_EQ(DaysUntilDue(25.602541, true), 26);
  EXPECT_EQ(DaysUntilDue(0.212, true), 1);        // at least a day
  EXPECT_EQ(DaysUntilDue(36500, true), 36500);    // at most 100 years
  EXPECT_EQ(DaysUntilDue(25.6, false), 0);        // a wrong answer: again today
}

TEST(ReviewDays, DaysStartAtFourInTheMorningLocalTime) {
  constexpr int64_t day = 86400;
  constexpr int64_t hour = 3600;
  const struct {
    int64_t unixSeconds;
    int32_t offset;
    int32_t expected;
  } cases[] = {
      {0, 0, -1},                             // midnight of 1970-01-01 belongs to the evening before
      {4 * hour, 0, 0},                       // 04:00 starts the day
      {20'799 * day + 4 * hour - 1, 0, 20'798},
      {20'799 * day + 4 * hour, 0, 20'799},
      {20'799 * day - 9 * hour + 4 * hour, 9 * 3600, 20'799},   // 04:00 in Tokyo
      {20'799 * day + 4 * hour + 5 * hour - 1, -5 * 3600, 20'798},  // 03:59:59 in New York
  };
  for (const auto& c : cases) EXPECT_EQ(ReviewDayOf({c.unixSeconds, c.offset}), c.expected) << c.unixSeconds;
}

TEST(ReviewDays, LocalIsoTimeCarriesTheOffset) {
  // 2026-12-12T20:05:09Z
  constexpr int64_t moment = 1'797'105'909;
  EXPECT_EQ(LocalIsoTime({moment, 3600}), "2026-12-12T21:05:09+01:00");
  EXPECT_EQ(LocalIsoTime({moment, 9 * 3600}), "2026-12-13T05:05:09+09:00");
  EXPECT_EQ(LocalIsoTime({moment, -(3 * 3600 + 1800)}), "2026-12-12T16:35:09-03:30");
}

}  // namespace
