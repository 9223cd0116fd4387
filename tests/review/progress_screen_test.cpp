// The progress screen drawn from figures made up in the test: its texts,
// its bars to scale, and only the data set's colours.
#include <gtest/gtest.h>

#include <set>

#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"
#include "review/chart_drawing.h"
#include "review/progress_screen.h"
#include "support/session.h"

namespace {

bool HasTextAt(const VirtualScreen& s, int x, int y, const std::string& text) {
  for (const GraphicsText& t : s.texts)
    if (t.x == x && t.y == y && t.text == text) return true;
  return false;
}

bool HasText(const VirtualScreen& s, const std::string& text) {
  for (const GraphicsText& t : s.texts)
    if (t.text == text) return true;
  return false;
}

int PixelsOf(const VirtualScreen& s, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (s.frame[static_cast<size_t>(y * screenWidth + x)] == colour) ++n;
  return n;
}

ProgressFigures SomeFigures() {
  ProgressFigures f;
  f.answersPerDay[29] = {16, 4};  // today: the tallest column, scale 20
  f.answersPerDay[28] = {8, 0};
  f.duePerDay[0] = 7;
  f.drills[0] = {40, 3, 12, 5, 0.75, 20};
  f.daysInARow = 12;
  f.answersToday = 20;
  f.minutesToday = 1;
  return f;
}

TEST(ProgressScreen, ShowsTheFiguresInTheDataSetsColours) {
  ScopedHeadless run("");
  programState.graphicBackground = 1;
  programState.graphicColour = 14;
  SetGraphicColours();
  DrawProgress(SomeFigures(), 20800);  // 2026-12-13
  const VirtualScreen& s = Screen();
  EXPECT_TRUE(HasTextAt(s, 20, 2, "Progress"));
  EXPECT_TRUE(HasText(s, "Sunday, 13 December 2026"));
  EXPECT_TRUE(HasText(s, "12"));
  EXPECT_TRUE(HasText(s, "days in a row"));
  EXPECT_TRUE(HasText(s, "answers today"));
  EXPECT_TRUE(HasText(s, "minute today"));  // one: no plural
  EXPECT_TRUE(HasText(s, "40 / 3 / 12 / 5"));
  EXPECT_TRUE(HasText(s, "75 % of 20"));
  EXPECT_TRUE(HasText(s, "none yet"));  // the drills without answers on due words
  EXPECT_TRUE(HasText(s, "FSRS-6, default parameters"));  // no history open: the defaults
  EXPECT_TRUE(HasText(s, "f: fit to your answers   d: default parameters   other keys return"));
  // Yellow on blue, grid and frames in brown (yellow's dark twin), nothing else.
  std::set<int> colours(s.frame.begin(), s.frame.end());
  EXPECT_EQ(colours, (std::set<int>{1, 6, 14}));
}

// Beside "Japanese word" the share of a large count would run into the name:
// the percentage alone, clear of it; a short name keeps its count.
TEST(ProgressScreen, ShareOfRightAnswersNeverRunsIntoTheDrillName) {
  ScopedHeadless run("");
  ProgressFigures f = SomeFigures();
  f.drills[0].dueAnswers = 1130;
  f.drills[2] = {0, 81, 39, 0, 0.82, 113};
  DrawProgress(f, 20800);
  const VirtualScreen& s = Screen();
  EXPECT_TRUE(HasText(s, "75 % of 1130"));
  EXPECT_TRUE(HasText(s, "82 %"));
  for (const GraphicsText& t : s.texts) {
    if (t.y == 408 && t.x > 430) {
      EXPECT_GE(t.x, 430 + 13 * 8 + 8) << t.text;
    }
  }
}

// The answers chart's plotting area runs from x 56 to 296 (8 pixels a column)
// and from y 136 to 262; today's column of 16 right and 4 wrong fills the
// scale of 20: the right part solid, the wrong part hatched above it.
TEST(ProgressScreen, StacksRightAndWrongAnswersToScale) {
  ScopedHeadless run("");
  programState.graphicBackground = 0;
  programState.graphicColour = 15;
  SetGraphicColours();
  DrawProgress(SomeFigures(), 20800);
  const VirtualScreen& s = Screen();
  const int today = 56 + 29 * 8, yesterday = 56 + 28 * 8;
  const int height = 262 - 136, rightTop = 262 - height * 16 / 20, yesterdayTop = 262 - height * 8 / 20;
  // Solid from the axis up to 16 of 20.
  EXPECT_EQ(PixelsOf(s, today + 2, rightTop, today + 7, 261, 15), 6 * (261 - rightTop + 1));
  // Hatched above: some dots, far from all.
  int hatched = PixelsOf(s, today + 3, 137, today + 6, rightTop - 3, 15);
  EXPECT_GT(hatched, 0);
  EXPECT_LT(hatched, 4 * (rightTop - 3 - 137 + 1) / 2);
  // Yesterday's 8 right answers: half as tall, nothing above.
  EXPECT_EQ(PixelsOf(s, yesterday + 2, yesterdayTop, yesterday + 7, 261, 15), 6 * (261 - yesterdayTop + 1));
  EXPECT_EQ(PixelsOf(s, yesterday + 2, 137, yesterday + 7, yesterdayTop - 2, 15), 0);
  EXPECT_TRUE(HasTextAt(s, 56 - 6 - 16, 136 - 4, "20"));
  EXPECT_TRUE(HasTextAt(s, 56 - 6 - 16, 199 - 4, "10"));
}

// The chart of due words starts with what is due now (today or overdue, all
// drills: 3 + 2), then each day from tomorrow (7), to one scale of 10.
TEST(ProgressScreen, TheDueChartStartsWithNow) {
  ScopedHeadless run("");
  programState.graphicBackground = 0;
  programState.graphicColour = 15;
  SetGraphicColours();
  ProgressFigures f = SomeFigures();
  f.drills[2].dueToday = 2;
  DrawProgress(f, 20800);
  const VirtualScreen& s = Screen();
  EXPECT_TRUE(HasTextAt(s, 344, 114, "Words due now, then from tomorrow"));
  EXPECT_TRUE(HasTextAt(s, 380, 269, "now"));
  EXPECT_TRUE(HasText(s, "in 29 days"));
  const int now = 380, tomorrow = 388, height = 262 - 136;
  const int nowTop = 262 - height * 5 / 10, tomorrowTop = 262 - height * 7 / 10;
  EXPECT_EQ(PixelsOf(s, now + 2, nowTop, now + 7, 261, 15), 6 * (261 - nowTop + 1));
  EXPECT_EQ(PixelsOf(s, now + 2, 137, now + 7, nowTop - 2, 15), 0);
  EXPECT_EQ(PixelsOf(s, tomorrow + 2, tomorrowTop, tomorrow + 7, 261, 15), 6 * (261 - tomorrowTop + 1));
}

TEST(ProgressScreen, ScaleTopsAreRound) {
  const std::pair<int, int> cases[] = {{0, 5}, {5, 5}, {6, 10}, {11, 20}, {20, 20}, {21, 50}, {101, 200}, {999, 1000}};
  for (auto [value, top] : cases) EXPECT_EQ(ChartScaleTop(value), top) << value;
}

}  // namespace
