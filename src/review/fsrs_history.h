#pragma once
// Fitting the scheduler to the open history: its answers as items, the fit
// judged on the last fifth of them held out, the parameters adopted only
// when they predict it better, and every card replayed under the parameters
// in force, all in one transaction. Advanced one batch at a time so that
// the progress screen stays alive and can cancel.
#include <cstdint>
#include <string>

#include "review/fsrs_fit.h"
#include "review/review.h"

// Fewer later-day answers than this are not fitted.
inline constexpr int fewestAnswersToFit = 400;

// The open history's answers as fitting items (all drills; grade 3 right, 1 wrong).
FsrsItemSet ReadHistoryItems();

struct HistoryFit {
  enum class Stage { tooFew, heldOut, all, done };
  Stage stage = Stage::tooFew;
  int32_t today = 0;
  FsrsItemSet items;    // all later-day answers, in time order
  FsrsItemSet earlier;  // the first four fifths
  FsrsItemSet later;    // the last fifth
  FsrsTraining training;
  // On the held-out fifth, after the fit on the rest.
  FsrsFigures fitted, current, defaults;
  bool currentAreDefaults = true;
  bool adopted = false;  // set once the fitted parameters are stored
  FsrsWeights result = fsrsParameters;
};
// Reads the history's answers and begins the fit on the first four fifths;
// stage tooFew when fewer than fewestAnswersToFit. Throws HistoryError.
HistoryFit BeginHistoryFit(int32_t today);
// One batch. At the end of the held-out fit, the figures; if the fitted
// parameters predict the held-out answers better than those in force, the
// fit on all answers, then stored with every card replayed (stage done,
// adopted); else stage done. Throws HistoryError (nothing stored then).
void AdvanceHistoryFit(HistoryFit& fit);
// How far the fit has come, 0 to 1.
double HistoryFitProgress(const HistoryFit& fit);

// Stores the parameters in meta (with the figures and day of their fit,
// fitted) and replays every card's stability, difficulty and due day under
// them and the desired retention, all in one transaction; then the
// scheduler runs on them. Throws HistoryError (nothing changed then).
void StoreFittedParameters(const FsrsWeights& weights, int answers, const FsrsFigures& fitted,
                           const FsrsFigures& defaults, int32_t today);
// The same back to the default parameters, the fit's figures removed.
void RestoreDefaultParameters();
// Every card's stability, difficulty and due day replayed from its answers
// under the settings in force, in one transaction (for a changed desired
// retention, when the learner wants the words already scheduled moved too).
// Throws HistoryError (nothing changed then).
void RescheduleAllCards();

// The scheduler in use in one line: "FSRS-6, default parameters", "FSRS-6,
// fitted on N answers on DATE (log loss X, defaults Y)", or the settings'
// note when the history's could not be used.
std::string SchedulerLine();
