/*
 * Drawing primitives for the progress screen, built on the platform's pixel, bar, line and text
 * calls. DrawColumnChart scales 30 stacked columns to ChartScaleTop of the tallest sum. It draws a
 * faint grid with labels, fills the lower parts solid and the upper parts hatched through
 * FillChartBox, then draws the axis, weekly ticks and the end labels.
 */
#include "review/chart_drawing.h"

#include <algorithm>

#include "platform/fonts/fonts.h"
#include "platform/platform.h"

namespace {

// In every non-solid fill the edge dots are set, so the shape's outline stays visible. Half-tone
// sets a checkerboard; hatching sets every fourth diagonal.
bool PatternDot(ChartFill fill, int x, int y, bool edge) {
  switch (fill) {
    case ChartFill::solid:
      return true;
    case ChartFill::halfTone:
      return edge || (x + y) % 2 == 0;
    case ChartFill::hatched:
      return edge || (x + y) % 4 == 0;
    case ChartFill::outline:
      return edge;
  }
  return false;
}

std::string Number(int64_t n) { return std::to_string(n); }

}  // namespace

ChartInks InksOf(int colour, int background) {
  // XOR with 8 toggles the bright bit: 15 gives 7, and 4 gives 12. For colour 8 on background 0
  // the twin is 0, the background itself, so faint falls back to 8.
  ChartInks inks{colour, colour ^ 8, background};
  if (inks.faint == background) inks.faint = colour;
  return inks;
}

void FillChartBox(int x1, int y1, int x2, int y2, ChartFill fill, int colour) {
  // A rectangle with its corners reversed draws nothing.
  if (x2 < x1 || y2 < y1) return;
  if (fill == ChartFill::solid) {
    SetFillStyle(FillStyle::Solid, colour);
    FillBar(x1, y1, x2, y2);
    return;
  }
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (PatternDot(fill, x, y, x == x1 || x == x2 || y == y1 || y == y2)) PutPixel(x, y, colour);
}

int BitmapTextWidth(const std::string& text) { return 8 * static_cast<int>(text.size()); }

int StrokedTextWidth(const std::string& text) {
  int width = 0;
  for (char c : text) width += StrokedAdvance(static_cast<uint8_t>(c));
  return width;
}

// Example: 37 passes 1, 2, 5, 10, 20 and stops at 50; 3 is raised to 5 and gives 5.
int64_t ChartScaleTop(int64_t value) {
  // Ends at 5 * 10^18, above every int64_t count a chart is given.
  value = std::max<int64_t>(value, 5);
  int64_t step = 1;
  for (;;) {
    for (int64_t m : {1, 2, 5})
      if (m * step >= value) return m * step;
    // The step stops at 10^18 because 10^19 exceeds the int64_t range.
    if (step == 1'000'000'000'000'000'000) return 5'000'000'000'000'000'000;
    step *= 10;
  }
}

void DrawColumnChart(const ColumnChart& c, const ChartInks& inks) {
  // Heights in 64 bits: two counts near 2^31 and their product with the
  // height in pixels stay exact.
  int64_t most = 0;
  for (int i = 0; i < 30; ++i) most = std::max(most, int64_t{c.lower[i]} + c.upper[i]);
  const int64_t top = ChartScaleTop(most);
  const int height = c.bottom - c.top;
  // Maps a count to a pixel row: 0 lands on the bottom and top lands on c.top.
  auto Y = [&](int64_t count) { return c.bottom - static_cast<int>(height * count / top); };
  // Grid at the top and the middle of the scale, in faint dots.
  for (int64_t level : {top, top / 2}) {
    int y = Y(level);
    for (int x = c.left; x <= c.right; x += 3) PutPixel(x, y, inks.faint);
    std::string label = Number(level);
    SetDrawColour(inks.faint);
    WriteTextAt(c.left - 6 - BitmapTextWidth(label), y - 4, label);
  }
  // Example: a plotting area 301 pixels wide gives a pitch of 10 and a gap of 2, so each column
  // covers offsets 2 to 9. Pixels left over at the right stay empty.
  const int pitch = (c.right - c.left + 1) / 30;
  const int gap = std::max(1, pitch / 4);
  for (int i = 0; i < 30; ++i) {
    int x1 = c.left + i * pitch + gap, x2 = c.left + (i + 1) * pitch - 1;
    int lowerTop = Y(c.lower[i]);
    int upperTop = Y(int64_t{c.lower[i]} + c.upper[i]);
    if (c.lower[i] > 0) FillChartBox(x1, lowerTop, x2, c.bottom - 1, ChartFill::solid, inks.ink);
    // The upper part ends two rows above the solid part, which leaves one blank row between them.
    // Without a lower part, lowerTop is the bottom, so it ends one row above the axis.
    if (c.upper[i] > 0) FillChartBox(x1, upperTop, x2, lowerTop - (c.lower[i] > 0 ? 2 : 1), ChartFill::hatched, inks.ink);
  }
  SetDrawColour(inks.ink);
  DrawLine(c.left, c.bottom, c.right, c.bottom);
  // Weeks as ticks under the axis, counted from the last column.
  for (int i = 29; i >= 0; i -= 7) {
    int x = c.left + i * pitch + (pitch + gap) / 2;
    DrawLine(x, c.bottom + 1, x, c.bottom + 3);
  }
  SetDrawColour(inks.faint);
  WriteTextAt(c.left, c.bottom + 7, c.firstLabel);
  // The last label is right-aligned to the end of the 30th column.
  WriteTextAt(c.left + 30 * pitch - BitmapTextWidth(c.lastLabel), c.bottom + 7, c.lastLabel);
}
