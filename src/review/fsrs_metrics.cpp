// How well parameters predict the items: log loss, and the RMSE of recall
// in bins of elapsed days, later-day answers and lapses.
#include <cmath>
#include <map>
#include <tuple>

#include "review/fsrs_fit.h"

namespace {

// Rounds scale * base^floor(log_base value). For example, Bin(10, 3.62, 248) has exponent
// floor(1.79) = 1, giving 898, while any value in [1, 3.62) gives 248.
int64_t Bin(double value, double base, double scale) {
  return std::llround(scale * std::pow(base, std::floor(std::log(value) / std::log(base))));
}

}  // namespace

FsrsFigures EvaluateFsrs(const FsrsItemSet& set, const FsrsWeights& w) {
  FsrsFigures figures;
  struct BinSums {
    double predicted = 0;
    double recalled = 0;
    double count = 0;
  };
  std::map<std::tuple<int64_t, int64_t, int64_t>, BinSums> bins;
  double loss = 0;
  for (const FsrsItem& item : set.items) {
    const double p = PredictRecall(set, item, w);
    const FsrsReview& target = set.Target(item);
    // Every grade from 2 up counts as recalled.
    const bool y = target.grade >= 2;
    loss += -(y ? std::log(p) : std::log(1.0 - p));
    const FsrsReview* reviews = set.reviews.data() + item.start;
    int laterDay = 0;
    int lapses = 0;
    // laterDay counts the later-day reviews including the target, while lapses counts only wrong
    // answers before it.
    for (uint32_t i = 0; i < item.length; ++i) {
      if (reviews[i].elapsedDays <= 0) continue;
      ++laterDay;
      if (i + 1 < item.length && reviews[i].grade == 1) ++lapses;
    }
    const auto key = std::make_tuple(Bin(target.elapsedDays, 3.62, 248), Bin(laterDay + 1, 1.89, 1.99),
                                     lapses == 0 ? int64_t{0} : Bin(lapses, 1.73, 1.65));
    BinSums& bin = bins[key];
    bin.predicted += p;
    bin.recalled += y;
    bin.count += 1;
  }
  figures.items = static_cast<int>(set.items.size());
  // An empty set leaves both figures at 0.
  if (set.items.empty()) return figures;
  figures.logLoss = loss / static_cast<double>(set.items.size());
  double squares = 0;
  for (const auto& [key, bin] : bins) {
    // Each bin adds count * gap², so the root mean square is weighted by items: sqrt(sum / items).
    const double gap = bin.predicted / bin.count - bin.recalled / bin.count;
    squares += bin.count * gap * gap;
  }
  figures.rmseBins = std::sqrt(squares / static_cast<double>(set.items.size()));
  return figures;
}
