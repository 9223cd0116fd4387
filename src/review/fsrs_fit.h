#pragma once
// Fitting the scheduler's 21 parameters to a learner's answers, as the FSRS
// reference optimizer does: training items from each card's answers, its
// outlier filter, the pre-training of the four initial stabilities, recency
// weights, Adam with a cosine learning rate over batches of 512 for 5
// epochs with a penalty towards the starting parameters, clipping to the
// bounds after each step and the smoothing of w0-w3 at the end. Gradients
// are exact, carried forward through each card's answers. Also the figures
// that judge parameters: log loss and RMSE of binned recall.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "review/scheduler_parameters.h"

// ---- Items --------------------------------------------------------------

// One answer of a card: grade 1 (wrong) to 4 (3 is right in Tangocho) and
// whole review days since the card's answer before (0 for the first).
struct FsrsReview {
  int grade = 3;
  int elapsedDays = 0;
};
// A later-day answer to predict with the card's answers before it: the
// reviews [start, start + length) of the set, the last one the target.
struct FsrsItem {
  uint32_t start = 0;
  uint32_t length = 0;
};
// The items of a history, in the order of their targets' time.
struct FsrsItemSet {
  std::vector<FsrsReview> reviews;
  std::vector<FsrsItem> items;
  const FsrsReview& Target(const FsrsItem& item) const { return reviews[item.start + item.length - 1]; }
};
// An answer as the history keeps it, in the order given.
struct FsrsAnswer {
  int64_t card = 0;         // one number per word and drill
  int elapsedDays = -1;     // days since the card's answer before; -1 for a new card's first answer
  bool right = false;
};
// The items of answers given in time order: of each card its last run of
// answers (from its last first answer), one item per answer given on a
// later day than the one before; same-day answers stay in the items'
// histories but are never targets.
FsrsItemSet MakeFsrsItems(const std::vector<FsrsAnswer>& answers);
// The items first .. end - 1 of set.
FsrsItemSet SelectFsrsItems(const FsrsItemSet& set, size_t first, size_t end);

// ---- The model with its gradient ----------------------------------------

// The predicted recall of an item's target, from its reviews before it.
double PredictRecall(const FsrsItemSet& set, const FsrsItem& item, const FsrsWeights& w);
// The item's log loss (recall clamped to 1e-7 .. 1 - 1e-7) and, when
// gradient is given, its exact derivative by each parameter added to it
// times weight.
double ItemLoss(const FsrsItemSet& set, const FsrsItem& item, const FsrsWeights& w, double weight,
                std::array<double, 21>* gradient);

// ---- Pre-training -------------------------------------------------------

// Initial stabilities found so far, by first grade (index 0 to 3), and how
// many pre-training items each rests on.
struct InitialStabilities {
  std::array<std::optional<double>, 4> stability;
  std::array<int, 4> count{};
};
// The stability s minimising sum n * BCE(p~, R(t, s)) + |s - default| / 16
// over the groups (t, n, recall share p) of one first grade, p smoothed
// towards the average recall: the ternary search on [0.001, 100].
double PretrainStability(int grade, const std::vector<std::array<double, 3>>& groups, double averageRecall);
// Makes the larger grade's stability at least the smaller's (the one with
// fewer items gives way), fills the grades without one from the others,
// clamps all four to [0.001, 100]. Nothing when no grade has one.
std::optional<std::array<double, 4>> SmoothInitialStabilities(const InitialStabilities& found);

// ---- Fitting ------------------------------------------------------------

// A fit in progress, advanced one batch at a time so that a screen can show
// its progress and let it be cancelled between batches.
struct FsrsTraining {
  FsrsWeights weights = fsrsParameters;  // after the steps so far
  FsrsWeights start = fsrsParameters;    // the pre-trained start, the penalty's centre
  bool done = false;
  std::string outcome;  // how the fit ended early, when it did ("too few items" ...)
  // What the steps need.
  std::vector<FsrsItem> items;  // training items sorted by length
  std::vector<double> itemWeights;
  std::vector<std::pair<size_t, size_t>> batches;  // [first, end) of items
  std::vector<size_t> order;                       // the batches of this epoch in turn
  std::mt19937_64 random{2023};
  std::array<double, 21> m{}, v{};
  InitialStabilities initial;
  bool freezeInitial = false;
  int epoch = 0;
  size_t batchInEpoch = 0;
  int64_t step = 0;
  int64_t totalSteps = 0;
};
// Prepares the fit of the set's items: filters outliers, pre-trains w0-w3
// and lays out the batches. A set too small to train is done at once
// (defaults, or pre-trained w0-w3).
FsrsTraining BeginFsrsTraining(const FsrsItemSet& set);
// One Adam step on the next batch of the same set; after the last, the
// smoothing of w0-w3, and done. Returns done.
bool AdvanceFsrsTraining(FsrsTraining& training, const FsrsItemSet& set);
// The whole fit at once.
FsrsWeights FitFsrsParameters(const FsrsItemSet& set);

// ---- Figures ------------------------------------------------------------

struct FsrsFigures {
  double logLoss = 0;
  double rmseBins = 0;
  int items = 0;
};
// Log loss and RMSE of binned recall of the parameters on the items, each
// item weighing 1.
FsrsFigures EvaluateFsrs(const FsrsItemSet& set, const FsrsWeights& w);
