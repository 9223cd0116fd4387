/*
 * Panels of the progress screen, drawn in one fixed rectangle. RunFittingPanel starts a fit of the
 * scheduler to the answer history and advances it in batches, showing a progress bar and letting
 * Esc cancel between batches. When the fit is done it shows the log loss and binned RMSE on
 * held-out answers. RunDefaultsPanel asks before restoring the default parameters. Each message
 * redraws the whole panel, and a HistoryError is shown by its text.
 */
#include "review/fitting_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "review/fsrs_history.h"
#include "review/review.h"

namespace {

constexpr int panelLeft = 60, panelRight = 580, panelTop = 130, panelBottom = 350;
constexpr char keyEscape = 27;

void Text(int x, int y, const std::string& text, int colour) {
  SetDrawColour(colour);
  WriteTextAt(x, y, text);
}

// A cleared, framed panel with its title and lines under it.
void DrawPanel(const std::string& title, const std::vector<std::string>& lines, const ChartInks& inks) {
  SetGraphicsFont(GraphicsFont::Bitmap8);
  // Clearing first keeps an earlier message from showing through the new one.
  FillChartBox(panelLeft, panelTop, panelRight, panelBottom, ChartFill::solid, inks.background);
  SetDrawColour(inks.ink);
  DrawRectangle(panelLeft, panelTop, panelRight, panelBottom);
  Text(panelLeft + 16, panelTop + 14, title, inks.ink);
  int y = panelTop + 40;
  for (const std::string& line : lines) {
    Text(panelLeft + 16, y, line, inks.ink);
    y += 14;
  }
}

void DrawFootnote(const std::string& text, const ChartInks& inks) {
  Text(panelLeft + 16, panelBottom - 20, text, inks.faint);
}

void DrawBar(double share, const ChartInks& inks) {
  const int left = panelLeft + 16, right = panelRight - 16, top = panelTop + 60, bottom = panelTop + 76;
  SetDrawColour(inks.ink);
  DrawRectangle(left, top, right, bottom);
  // The filled width is the inner width times the share, rounded. Here the inner width is 484
  // pixels, so a share of 0.5 fills 242, starting two pixels inside the frame.
  const int filled = static_cast<int>(std::lround((right - left - 4) * std::clamp(share, 0.0, 1.0)));
  if (filled > 0) FillChartBox(left + 2, top + 2, left + 1 + filled, bottom - 2, ChartFill::solid, inks.ink);
  // Floored, so 0.996 reads 99 % and 100 % appears only at the end.
  const std::string percent = std::to_string(static_cast<int>(std::floor(100 * share))) + " %";
  // Blanks the previous percentage before the new one is written.
  FillChartBox(left, bottom + 6, right, bottom + 14, ChartFill::solid, inks.background);
  Text(left, bottom + 6, percent, inks.ink);
}

std::string Figure(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

std::string Row(const std::string& name, const FsrsFigures& figures) {
  std::string row = name;
  // Names are padded or cut to 20 columns. The loss is padded to 12 so the RMSE lines up under its
  // heading.
  row.resize(20, ' ');
  std::string loss = Figure(figures.logLoss);
  return row + loss + std::string(12 - loss.size(), ' ') + Figure(figures.rmseBins);
}

void ShowOutcome(const HistoryFit& fit, const ChartInks& inks) {
  // The fit uses the first all minus heldOut items; the later ones judge it.
  const int all = static_cast<int>(fit.items.items.size());
  const int heldOut = static_cast<int>(fit.later.items.size());
  std::vector<std::string> lines = {
      "Fitted on the first " + std::to_string(all - heldOut) + " of " + std::to_string(all) + " answers,",
      "judged on the last " + std::to_string(heldOut) + ", held out of the fit:", "", "                    log loss    RMSE of recall in bins",
      Row("fitted", fit.fitted), Row(fit.currentAreDefaults ? "defaults" : "in force", fit.current)};
  if (!fit.currentAreDefaults) lines.push_back(Row("defaults", fit.defaults));
  lines.push_back("");
  if (fit.adopted) {
    lines.push_back("Adopted, fitted again on all " + std::to_string(all) + " answers;");
    lines.push_back("every word's next day is set anew.");
  } else {
    lines.push_back("The parameters in force predict as well: they stay.");
  }
  DrawPanel("Fitting the scheduler to your answers", lines, inks);
  DrawFootnote("Press any key.", inks);
}

}  // namespace

void RunFittingPanel(int32_t today, const ChartInks& inks) {
  const std::string title = "Fitting the scheduler to your answers";
  try {
    HistoryFit fit = BeginHistoryFit(today);
    const int answers = static_cast<int>(fit.items.items.size());
    if (fit.stage == HistoryFit::Stage::tooFew) {
      DrawPanel(title,
                {"A fit needs " + std::to_string(fewestAnswersToFit) + " answers given a day or more after",
                 "the word's answer before; there are " + std::to_string(answers) + " so far.",
                 std::to_string(fewestAnswersToFit - answers) + " more are needed."},
                inks);
      DrawFootnote("Press any key.", inks);
      ReadKey();
      return;
    }
    DrawPanel(title, {std::to_string(answers) + " answers given a day or more after the one before."}, inks);
    DrawFootnote("Esc cancels; the parameters stay as they are.", inks);
    // Starting at -1 forces the first bar. After that the bar is redrawn only when the whole
    // percent changes.
    int shown = -1;
    while (fit.stage != HistoryFit::Stage::done) {
      // Keys are looked at between batches; only Esc counts.
      while (KeyWaiting())
        if (ReadKey() == keyEscape) {
          DrawPanel(title, {"Cancelled: the parameters stay as they are."}, inks);
          DrawFootnote("Press any key.", inks);
          ReadKey();
          return;
        }
      // Each call does one batch; the loop runs until the stage is done.
      AdvanceHistoryFit(fit);
      const double share = HistoryFitProgress(fit);
      if (static_cast<int>(share * 100) != shown) {
        shown = static_cast<int>(share * 100);
        DrawBar(share, inks);
      }
    }
    ShowOutcome(fit, inks);
  } catch (const HistoryError& error) {
    DrawPanel(title, {error.what(), "Nothing was changed."}, inks);
    DrawFootnote("Press any key.", inks);
  }
  // One key closes both the outcome and the error panel.
  ReadKey();
}

void RunDefaultsPanel(const ChartInks& inks) {
  const std::string title = "The scheduler's default parameters";
  const SchedulerSettings& in = SchedulerInUse();
  // Counts as default only with equal weights and an empty note; otherwise the question is asked.
  if (in.weights == fsrsParameters && in.note.empty()) {
    DrawPanel(title, {"The scheduler runs on its default parameters already."}, inks);
    DrawFootnote("Press any key.", inks);
    ReadKey();
    return;
  }
  DrawPanel(title, {"Go back to the default parameters? Every word's next day", "is set anew under them."}, inks);
  DrawFootnote("y: yes, any other key: no", inks);
  char key = ReadKey();
  // Only y or Y goes ahead; any other key returns with nothing changed.
  if (key != 'y' && key != 'Y') return;
  try {
    // On success the function returns without a further panel or key.
    RestoreDefaultParameters();
  } catch (const HistoryError& error) {
    DrawPanel(title, {error.what(), "Nothing was changed."}, inks);
    DrawFootnote("Press any key.", inks);
    ReadKey();
  }
}
