// The fit itself: outlier filter, pre-training, recency weights, and Adam
// over batches of 512 with the cosine learning rate, one batch per call.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "review/fsrs_fit.h"

namespace {

constexpr size_t batchSize = 512;
constexpr int epochs = 5;
constexpr double learningRate = 0.04;
constexpr uint32_t longestItem = 256;
constexpr FsrsWeights penaltyScale = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,  0.12, 0.39, 0.18, 0.33,
                                      0.3,  0.09, 0.16,  0.57,  0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

// What the outlier filter and the pre-training look at in an item.
struct ItemFacts {
  int firstGrade = 0;
  int laterDayReviews = 0;  // reviews with elapsed days > 0, the target included
  int firstLaterDelta = 0;  // elapsed days of the first of them
  bool recalled = false;
};

ItemFacts FactsOf(const FsrsItemSet& set, const FsrsItem& item) {
  ItemFacts facts;
  const FsrsReview* reviews = set.reviews.data() + item.start;
  facts.firstGrade = reviews[0].grade;
  for (uint32_t i = 0; i < item.length; ++i) {
    if (reviews[i].elapsedDays <= 0) continue;
    if (facts.laterDayReviews++ == 0) facts.firstLaterDelta = reviews[i].elapsedDays;
  }
  facts.recalled = set.Target(item).grade >= 2;
  return facts;
}

// The (first grade, first later-day delta) pairs the outlier filter takes
// away; the items of one later-day review in the buckets it keeps are the
// pre-training set.
std::set<std::pair<int, int>> OutlierPairs(const std::vector<ItemFacts>& facts) {
  std::map<int, std::map<int, int>> buckets;  // grade: delta: items
  for (const ItemFacts& f : facts)
    if (f.laterDayReviews == 1) ++buckets[f.firstGrade][f.firstLaterDelta];
  std::set<std::pair<int, int>> removed;
  for (const auto& [grade, byDelta] : buckets) {
    int total = 0;
    std::vector<std::pair<int, int>> sizes;  // size, delta: smallest first, then the smaller delta
    for (const auto& [delta, size] : byDelta) {
      total += size;
      sizes.push_back({size, delta});
    }
    std::sort(sizes.begin(), sizes.end());
    const int threshold = std::max(20, total / 20);
    int removedCount = 0;
    for (const auto& [size, delta] : sizes) {
      if (removedCount + size < threshold) {
        removed.insert({grade, delta});
        removedCount += size;
      } else if (size < 6 || delta > (grade == 4 ? 365 : 100)) {
        removed.insert({grade, delta});
      }
    }
  }
  return removed;
}

void Finish(FsrsTraining& training, const std::string& outcome) {
  training.done = true;
  training.outcome = outcome;
  training.totalSteps = training.step;
}

void StartEpoch(FsrsTraining& training) {
  training.order.resize(training.batches.size());
  for (size_t i = 0; i < training.order.size(); ++i) training.order[i] = i;
  // Fisher-Yates with the fit's own generator, the same on every library.
  for (size_t i = training.order.size(); i > 1; --i) {
    size_t j = static_cast<size_t>(training.random() % i);
    std::swap(training.order[i - 1], training.order[j]);
  }
  training.batchInEpoch = 0;
}

}  // namespace

FsrsTraining BeginFsrsTraining(const FsrsItemSet& set) {
  FsrsTraining training;
  std::vector<ItemFacts> facts;
  facts.reserve(set.items.size());
  for (const FsrsItem& item : set.items) facts.push_back(FactsOf(set, item));
  const std::set<std::pair<int, int>> removed = OutlierPairs(facts);
  std::vector<size_t> kept;
  kept.reserve(set.items.size());
  for (size_t i = 0; i < set.items.size(); ++i)
    if (!removed.count({facts[i].firstGrade, facts[i].firstLaterDelta})) kept.push_back(i);
  if (kept.size() < 8) {
    Finish(training, "too few answers to fit: the defaults stay");
    return training;
  }
  int recalled = 0;
  for (size_t i : kept) recalled += facts[i].recalled;
  const double averageRecall = static_cast<double>(recalled) / static_cast<double>(kept.size());

  // Pre-training: by first grade and first later-day delta, the items and their recall.
  std::map<int, std::map<int, std::pair<int, int>>> groups;  // grade: delta: (items, recalled)
  size_t pretrainItems = 0;
  for (size_t i : kept) {
    if (facts[i].laterDayReviews != 1) continue;
    auto& group = groups[facts[i].firstGrade][facts[i].firstLaterDelta];
    ++group.first;
    group.second += facts[i].recalled;
    ++pretrainItems;
  }
  for (const auto& [grade, byDelta] : groups) {
    std::vector<std::array<double, 3>> rows;
    int count = 0;
    for (const auto& [delta, group] : byDelta) {
      rows.push_back({double(delta), double(group.first), double(group.second) / group.first});
      count += group.first;
    }
    training.initial.stability[static_cast<size_t>(grade - 1)] = PretrainStability(grade, rows, averageRecall);
    training.initial.count[static_cast<size_t>(grade - 1)] = count;
  }
  std::optional<std::array<double, 4>> initial = SmoothInitialStabilities(training.initial);
  if (!initial) {
    Finish(training, "too few answers a day or more after a card's first: the defaults stay");
    return training;
  }
  for (size_t k = 0; k < 4; ++k) training.start[k] = (*initial)[k];
  // In single precision from the start, so that a parameter no answer moves
  // (w15 with no "hard") sees no penalty gradient that Adam would blow up into a step.
  for (size_t j = 0; j < 21; ++j)
    training.start[j] = std::clamp(static_cast<double>(static_cast<float>(training.start[j])), fsrsLowerBounds[j],
                                   fsrsUpperBounds[j]);
  training.weights = training.start;
  if (kept.size() < 64 || kept.size() == pretrainItems) {
    Finish(training, "too few answers to train: only the initial stabilities are fitted");
    return training;
  }

  // Recency weights over the kept items in time order; items too long left out.
  const double last = static_cast<double>(std::max<size_t>(kept.size() - 1, 1));
  std::vector<std::pair<FsrsItem, double>> weighted;
  for (size_t n = 0; n < kept.size(); ++n) {
    const FsrsItem& item = set.items[kept[n]];
    if (item.length > longestItem) continue;
    const double x = static_cast<double>(n) / last;
    weighted.push_back({item, 0.25 + 0.75 * x * x * x});
  }
  std::stable_sort(weighted.begin(), weighted.end(),
                   [](const auto& a, const auto& b) { return a.first.length < b.first.length; });
  for (const auto& [item, weight] : weighted) {
    training.items.push_back(item);
    training.itemWeights.push_back(weight);
  }
  for (size_t first = 0; first < training.items.size(); first += batchSize)
    training.batches.push_back({first, std::min(first + batchSize, training.items.size())});
  training.totalSteps = static_cast<int64_t>(training.batches.size()) * epochs;
  StartEpoch(training);
  return training;
}

bool AdvanceFsrsTraining(FsrsTraining& training, const FsrsItemSet& set) {
  if (training.done) return true;
  const auto n = static_cast<double>(training.items.size());
  const auto [first, end] = training.batches[training.order[training.batchInEpoch]];
  FsrsWeights& w = training.weights;

  std::array<double, 21> gradient{};
  for (size_t i = first; i < end; ++i) ItemLoss(set, training.items[i], w, training.itemWeights[i], &gradient);
  // The penalty towards the start, one whole share of it over an epoch.
  const double share = static_cast<double>(end - first) / n;
  for (size_t j = 0; j < 21; ++j) {
    const double sigma = penaltyScale[j];
    gradient[j] += 2.0 * share * (w[j] - training.start[j]) / (sigma * sigma);
  }

  // Adam, the learning rate on a cosine from 0.04 down over all steps.
  const double cycle = static_cast<double>((training.items.size() / batchSize + 1) * epochs);
  const double rate = learningRate * (1.0 + std::cos(M_PI * static_cast<double>(training.step) / cycle)) / 2.0;
  ++training.step;
  const double t = static_cast<double>(training.step);
  const double correction1 = 1.0 - std::pow(0.9, t);
  const double correction2 = 1.0 - std::pow(0.999, t);
  for (size_t j = 0; j < 21; ++j) {
    training.m[j] = 0.9 * training.m[j] + 0.1 * gradient[j];
    training.v[j] = 0.999 * training.v[j] + 0.001 * gradient[j] * gradient[j];
    const double step = rate * (training.m[j] / correction1) / (std::sqrt(training.v[j] / correction2) + 1e-8);
    // Parameters are kept in single precision, as the reference keeps them, then clipped to their bounds.
    const double updated = static_cast<float>(w[j] - step);
    w[j] = std::clamp(updated, fsrsLowerBounds[j], fsrsUpperBounds[j]);
  }

  if (++training.batchInEpoch == training.batches.size()) {
    if (++training.epoch == epochs) {
      for (double value : w)
        if (!std::isfinite(value)) {
          training.weights = training.start;
          Finish(training, "the fit went astray (a parameter is not a number): the defaults stay");
          return true;
        }
      // The trained initial stabilities of the grades that had items, smoothed and filled again.
      InitialStabilities trained = training.initial;
      for (size_t k = 0; k < 4; ++k)
        if (trained.stability[k]) trained.stability[k] = w[k];
      if (std::optional<std::array<double, 4>> smoothed = SmoothInitialStabilities(trained))
        for (size_t k = 0; k < 4; ++k) w[k] = (*smoothed)[k];
      training.done = true;
      return true;
    }
    StartEpoch(training);
  }
  return false;
}

FsrsWeights FitFsrsParameters(const FsrsItemSet& set) {
  FsrsTraining training = BeginFsrsTraining(set);
  while (!AdvanceFsrsTraining(training, set)) {
  }
  return training.weights;
}
