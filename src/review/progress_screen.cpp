#include "review/progress_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/checked_numbers.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "review/chart_drawing.h"
#include "review/fitting_panel.h"
#include "review/fsrs_history.h"

namespace {

const char* const drillNames[3] = {"reading", "meaning", "Japanese word"};
constexpr ChartFill stageFills[4] = {ChartFill::outline, ChartFill::hatched, ChartFill::halfTone, ChartFill::solid};
const char* const stageNames[4] = {"new", "due", "young", "mature"};

std::string Number(int n) { return std::to_string(n); }

std::string LongDate(int32_t day) {
  std::time_t seconds = static_cast<std::time_t>(day) * 86400;
  std::tm date{};
  gmtime_r(&seconds, &date);
  char text[40];
  std::strftime(text, sizeof text, "%A, %d %B %Y", &date);
  return text;
}

void Text(int x, int y, const std::string& text, int colour) {
  SetDrawColour(colour);
  WriteTextAt(x, y, text);
}

void DrawTitle(int32_t today, const ChartInks& inks) {
  SetGraphicsFont(GraphicsFont::Stroked4);
  Text(20, 2, "Progress", inks.ink);
  SetGraphicsFont(GraphicsFont::Bitmap8);
  std::string date = LongDate(today);
  Text(620 - BitmapTextWidth(date), 22, date, inks.faint);
  SetDrawColour(inks.faint);
  DrawLine(20, 46, 620, 46);
}

// One figure in the stroked font with its label beside it, in a frame.
void DrawTile(int left, int right, int value, const std::string& label, const ChartInks& inks) {
  SetDrawColour(inks.faint);
  DrawRectangle(left, 54, right, 100);
  std::string number = Number(value);
  SetGraphicsFont(GraphicsFont::Stroked4);
  Text(left + 12, 58, number, inks.ink);
  SetGraphicsFont(GraphicsFont::Bitmap8);
  Text(left + 24 + StrokedTextWidth(number), 74, label, inks.ink);
}

void DrawTiles(const ProgressFigures& f, const ChartInks& inks) {
  DrawTile(20, 213, f.daysInARow, f.daysInARow == 1 ? "day in a row" : "days in a row", inks);
  DrawTile(223, 416, f.answersToday, f.answersToday == 1 ? "answer today" : "answers today", inks);
  DrawTile(426, 620, f.minutesToday, f.minutesToday == 1 ? "minute today" : "minutes today", inks);
}

void DrawLegendSwatch(int x, int y, ChartFill fill, const std::string& name, const ChartInks& inks) {
  FillChartBox(x, y, x + 9, y + 7, fill, inks.ink);
  Text(x + 14, y, name, inks.faint);
}

void DrawCharts(const ProgressFigures& f, const ChartInks& inks) {
  ColumnChart answers;
  answers.left = 56, answers.top = 136, answers.right = 296, answers.bottom = 262;
  for (int i = 0; i < 30; ++i) {
    answers.lower[i] = f.answersPerDay[static_cast<size_t>(i)].right;
    answers.upper[i] = f.answersPerDay[static_cast<size_t>(i)].wrong;
  }
  answers.firstLabel = "29 days ago";
  answers.lastLabel = "today";
  Text(20, 114, "Answers per day", inks.ink);
  DrawLegendSwatch(188, 114, ChartFill::solid, "right", inks);
  DrawLegendSwatch(250, 114, ChartFill::hatched, "wrong", inks);
  DrawColumnChart(answers, inks);

  // The first column is what is due now (today or overdue, all drills), the
  // others each day from tomorrow: one meaning of due with the drills' counts.
  ColumnChart due;
  due.left = 380, due.top = 136, due.right = 620, due.bottom = 262;
  for (const DrillStages& d : f.drills) due.lower[0] += d.dueToday;
  for (int i = 1; i < 30; ++i) due.lower[i] = f.duePerDay[static_cast<size_t>(i - 1)];
  due.firstLabel = "now";
  due.lastLabel = "in 29 days";
  Text(344, 114, "Words due now, then from tomorrow", inks.ink);
  DrawColumnChart(due, inks);
}

// Each drill's cards as one bar of its stages, all bars to one scale.
void DrawStages(const ProgressFigures& f, const ChartInks& inks) {
  Text(20, 294, "Cards per drill", inks.ink);
  int x = 160;
  for (int k = 0; k < 4; ++k) {
    DrawLegendSwatch(x, 294, stageFills[k], stageNames[k], inks);
    x += 22 + BitmapTextWidth(stageNames[k]) + 12;
  }
  int64_t most = 1;
  for (const DrillStages& d : f.drills)
    most = std::max(most, int64_t{d.unmetWords} + d.dueToday + d.young + d.mature);
  const int left = 20, width = 380;
  for (size_t i = 0; i < 3; ++i) {
    const DrillStages& d = f.drills[i];
    const int y = 316 + 46 * static_cast<int>(i);
    const int counts[4] = {d.unmetWords, d.dueToday, d.young, d.mature};
    Text(left, y, drillNames[i], inks.ink);
    std::string numbers = Number(d.unmetWords) + " / " + Number(d.dueToday) + " / " + Number(d.young) + " / " +
                          Number(d.mature);
    Text(left + width - BitmapTextWidth(numbers), y, numbers, inks.faint);
    // Mature first from the left, new last: what is known stands out.
    int at = left;
    for (int k = 3; k >= 0; --k) {
      if (counts[k] == 0) continue;
      int length = std::max(3, RoundedInt(static_cast<double>(width) * counts[k] / static_cast<double>(most), 0, width, 0));
      FillChartBox(at, y + 12, std::min(left + width, at + length - 1), y + 26, stageFills[k], inks.ink);
      at += length + 2;
    }
    if (at == left) Text(left, y + 16, "no cards yet", inks.faint);
  }
}

// The share of right answers on due cards as a gauge per drill.
void DrawShares(const ProgressFigures& f, const ChartInks& inks) {
  Text(430, 294, "Right when due, 30 days", inks.ink);
  const int left = 430, right = 620;
  for (size_t i = 0; i < 3; ++i) {
    const DrillStages& d = f.drills[i];
    const int y = 316 + 46 * static_cast<int>(i);
    Text(left, y, drillNames[i], inks.ink);
    SetDrawColour(inks.faint);
    DrawRectangle(left, y + 12, right, y + 26);
    if (d.dueAnswers == 0) {
      Text(right - BitmapTextWidth("none yet"), y, "none yet", inks.faint);
      continue;
    }
    const int percent = RoundedInt(100 * d.rightShareOnDue, 0, 100, 0);
    std::string share = Number(percent) + " % of " + Number(d.dueAnswers);
    // Beside a long drill name a large count leaves no room: the share alone,
    // so that the two texts never run into each other.
    if (left + BitmapTextWidth(drillNames[i]) + 8 > right - BitmapTextWidth(share)) share = Number(percent) + " %";
    Text(right - BitmapTextWidth(share), y, share, inks.ink);
    int filled = RoundedInt((right - left - 4) * d.rightShareOnDue, 0, right - left - 4, 0);
    if (filled > 0) FillChartBox(left + 2, y + 14, left + 1 + filled, y + 24, ChartFill::solid, inks.ink);
  }
}

void DrawFooter(const ChartInks& inks) {
  SetDrawColour(inks.faint);
  DrawLine(20, 454, 620, 454);
  Text(20, 464, "Press any key to return.", inks.faint);
}

// The scheduler in use, centred (its line may take the whole width), and the keys.
void DrawSchedulerFooter(const ChartInks& inks) {
  SetDrawColour(inks.faint);
  DrawLine(20, 446, 620, 446);
  const std::string line = SchedulerLine();
  Text(std::max(0, (640 - BitmapTextWidth(line)) / 2), 452, line, inks.ink);
  Text(20, 466, "f: fit to your answers   d: default parameters   other keys return", inks.faint);
}

// The screen without figures: no history yet, or the line of its failure.
void DrawNotice(const std::string& first, const std::string& second, int32_t today, const ChartInks& inks) {
  DrawTitle(today, inks);
  // A long line goes on in the rows below it, whole: 75 characters of the 8x8 font across.
  int y = 200;
  for (const std::string& row : HistoryLineRows(first, 75)) {
    Text(20, y, row, inks.ink);
    y += 10;
  }
  Text(20, y + 10, second, inks.faint);
  DrawFooter(inks);
}

}  // namespace

void DrawProgress(const ProgressFigures& figures, int32_t today) {
  const ChartInks inks = InksOf(programState.graphicColour, programState.graphicBackground);
  SetGraphicsFont(GraphicsFont::Bitmap8);
  DrawTitle(today, inks);
  DrawTiles(figures, inks);
  DrawCharts(figures, inks);
  DrawStages(figures, inks);
  DrawShares(figures, inks);
  DrawSchedulerFooter(inks);
  SetDrawColour(inks.ink);
}

void ShowProgress() {
  ProgramState& s = programState;
  SetGraphicColours();
  const ChartInks inks = InksOf(s.graphicColour, s.graphicBackground);
  const int32_t today = ReviewDayOf(LocalNow());
  try {
    // Only a history that exists is opened: this screen never makes one.
    if (!HistoryOpen() && HistoryExists(s.dataSetName)) OpenHistory(s.dataSetName);
    if (std::optional<std::string> notice = TakeHistoryNotice()) {
      DrawNotice(*notice, "Press any key to see the figures.", today, inks);
      ReadLastKey();
      ClearGraphicsScreen();
    }
    if (HistoryOpen()) {
      // "f" and "d" change the parameters and every card with them: the screen is drawn again after each.
      for (;;) {
        DrawProgress(GatherProgress(today), today);
        char key = ReadLastKey();
        if (key == 'f' || key == 'F')
          RunFittingPanel(today, inks);
        else if (key == 'd' || key == 'D')
          RunDefaultsPanel(inks);
        else
          break;
        ClearGraphicsScreen();
      }
      EnterTextMode();
      return;
    } else {
      DrawNotice("No answers are recorded yet.",
                 "Choose review under option 4 of the main menu, and every answer is kept.", today, inks);
    }
  } catch (const HistoryError& error) {
    ClearGraphicsScreen();
    DrawNotice(error.what(), "The history is left as it is.", today, inks);
  }
  ReadLastKey();
  EnterTextMode();
}
