#pragma once
// Drawing helpers of the progress screen: fills that tell apart what one
// colour must show, bar charts and measured text.
#include <cstdint>
#include <string>

// How a part of a chart is filled: solid, a half-tone of every other dot,
// diagonal hatching, or only its outline.
enum class ChartFill { solid, halfTone, hatched, outline };

// The inks of the screen: the data set's drawing colour, a fainter shade of
// it for grids and frames (its bright or dark twin when that differs from
// the background), and the background.
struct ChartInks {
  int ink = 15;
  int faint = 7;
  int background = 0;
};
ChartInks InksOf(int colour, int background);

// Fills the rectangle from (x1, y1) to (x2, y2), corners included.
void FillChartBox(int x1, int y1, int x2, int y2, ChartFill fill, int colour);
// Width in pixels of a text in the 8x8 font, and in the stroked font.
int BitmapTextWidth(const std::string& text);
int StrokedTextWidth(const std::string& text);
// The smallest of 1, 2, 5, 10, 20, 50 ... that is at least value (and 5 at least).
int64_t ChartScaleTop(int64_t value);

// A chart of 30 columns of up to two stacked parts: lower solid, upper
// hatched; a frame with the scale at its top and middle on the left.
struct ColumnChart {
  int left = 0, top = 0, right = 0, bottom = 0;  // the plotting area
  int lower[30] = {};
  int upper[30] = {};
  std::string firstLabel, lastLabel;  // under the first and the last column
};
void DrawColumnChart(const ColumnChart& chart, const ChartInks& inks);
