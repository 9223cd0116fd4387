// FSRS-6 replayed through an item's reviews with the derivatives of the
// stability and difficulty by each of the 21 parameters carried along
// (forward mode, with the local derivatives of each step written out), so
// that an item's loss comes with its exact gradient. Clamps pass the
// gradient inside their range and on its edge and block it outside; min,
// max and branches pass it only through the branch taken.
#include <algorithm>
#include <cmath>

#include "review/fsrs_fit.h"

namespace {

using Gradient = std::array<double, 21>;

constexpr double minStability = 0.001;
constexpr double maxStability = 36500;
constexpr double lowestRecall = 1e-7;

// A value and its derivatives by the parameters (when Track).
template <bool Track>
struct Tracked {
  double value = 0;
  Gradient d{};
};

template <bool Track>
void ClampTracked(Tracked<Track>& x, double low, double high) {
  // A value pushed to an edge loses its derivatives. A value lying exactly on an edge keeps them.
  if (x.value < low) {
    x.value = low;
    if constexpr (Track) x.d.fill(0);
  } else if (x.value > high) {
    x.value = high;
    if constexpr (Track) x.d.fill(0);
  }
}

// out.d = a * x.d + b * y.d (the local derivatives by parameters are added after).
template <bool Track>
void Chain(Tracked<Track>& out, double a, const Tracked<Track>& x, double b, const Tracked<Track>& y) {
  // Chain overwrites out.d, so the direct parameter terms must be added after it, never before.
  if constexpr (Track)
    for (size_t j = 0; j < 21; ++j) out.d[j] = a * x.d[j] + b * y.d[j];
}

struct Recall {
  double r = 1;
  double byStability = 0;  // dR/dS
  double byDecay = 0;      // dR/dw20
};

// f is chosen so that recall is 0.9 when t equals s, since u is then 0.9^(-1/w20). At t = 0,
// recall is 1 and both derivatives are 0.
Recall RecallAt(double t, double s, const FsrsWeights& w) {
  const double w20 = w[20];
  const double f = std::pow(0.9, -1.0 / w20) - 1.0;
  const double u = 1.0 + f * t / s;
  Recall recall;
  recall.r = std::pow(u, -w20);
  recall.byStability = w20 * recall.r * f * t / (u * s * s);
  // f + 1 = exp(-ln 0.9 / w20), whose derivative by w20 is (f + 1) * ln 0.9 / w20².
  const double fByDecay = (f + 1.0) * std::log(0.9) / (w20 * w20);
  recall.byDecay = recall.r * (-std::log(u) - w20 / u * (t / s) * fByDecay);
  return recall;
}

template <bool Track>
struct Memory {
  Tracked<Track> s, d;
};

template <bool Track>
Memory<Track> FirstMemory(int g, const FsrsWeights& w) {
  Memory<Track> m;
  // The first stability is the weight of the first grade: grade 1 takes w0, grade 3 takes w2.
  m.s.value = w[static_cast<size_t>(g - 1)];
  const double e = std::exp(w[5] * (g - 1));
  m.d.value = w[4] - e + 1.0;
  if constexpr (Track) {
    m.s.d[static_cast<size_t>(g - 1)] = 1;
    m.d.d[4] = 1;
    m.d.d[5] = -(g - 1) * e;
  }
  ClampTracked(m.s, minStability, maxStability);
  ClampTracked(m.d, 1, 10);
  return m;
}

template <bool Track>
Tracked<Track> NextStability(const Memory<Track>& m, int t, int g, const FsrsWeights& w) {
  const double s = m.s.value;
  const double d = m.d.value;
  Tracked<Track> next;
  if (t == 0) {
    // The same day: S * exp(w17 (G - 3 + w18)) * S^-w19, never lower for G >= 2.
    const double factor = std::exp(w[17] * (g - 3 + w[18]) - w[19] * std::log(s));
    // The unchanged stability is returned together with its derivatives, so no parameter in this
    // step moves it.
    if (g >= 2 && factor < 1) return m.s;
    next.value = s * factor;
    // d(s^(1-w19) * exp(...))/ds is (1 - w19) * factor.
    Chain(next, factor * (1.0 - w[19]), m.s, 0.0, m.d);
    if constexpr (Track) {
      next.d[17] += next.value * (g - 3 + w[18]);
      next.d[18] += next.value * w[17];
      next.d[19] += -next.value * std::log(s);
    }
  } else if (g == 1) {
    const Recall recall = RecallAt(t, s, w);
    const double p = std::pow(s + 1.0, w[13]);
    const double forgotten =
        w[11] * std::pow(d, -w[12]) * (p - 1.0) * std::exp(w[14] * (1.0 - recall.r));
    const double shrink = std::exp(-w[17] * w[18]);
    const double kept = s * shrink;
    // The new stability after a lapse is the smaller of the two. Only the branch taken carries
    // derivatives.
    if (forgotten <= kept) {
      next.value = forgotten;
      // Stability reaches the lapse formula both through (s+1)^w13 and through recall, whose rate
      // dR/dS is scaled by -w14.
      const double byS = forgotten * w[13] * std::pow(s + 1.0, w[13] - 1.0) / (p - 1.0) -
                         forgotten * w[14] * recall.byStability;
      Chain(next, byS, m.s, -forgotten * w[12] / d, m.d);
      if constexpr (Track) {
        next.d[11] += forgotten / w[11];
        next.d[12] += -forgotten * std::log(d);
        next.d[13] += forgotten * p * std::log(s + 1.0) / (p - 1.0);
        next.d[14] += forgotten * (1.0 - recall.r);
        next.d[20] += -forgotten * w[14] * recall.byDecay;
      }
    } else {
      next.value = kept;
      Chain(next, shrink, m.s, 0.0, m.d);
      if constexpr (Track) {
        next.d[17] += -kept * w[18];
        next.d[18] += -kept * w[17];
      }
    }
  } else {
    const Recall recall = RecallAt(t, s, w);
    // Hard and easy bonuses multiply only grades 2 and 4; grade 3 uses 1 for both.
    const double hard = g == 2 ? w[15] : 1.0;
    const double easy = g == 4 ? w[16] : 1.0;
    const double e8 = std::exp(w[8]);
    const double power = std::pow(s, -w[9]);
    const double grown = std::exp(w[10] * (1.0 - recall.r));
    const double unbonused = e8 * (11.0 - d) * power;  // without H and E
    const double base = unbonused * hard * easy;
    const double k = base * (grown - 1.0);
    next.value = s * (1.0 + k);
    const double kByR = -base * grown * w[10];
    // k depends on s directly through s^-w9 and through recall.
    const double kByS = -w[9] * k / s + kByR * recall.byStability;
    Chain(next, 1.0 + k + s * kByS, m.s, -s * e8 * power * hard * easy * (grown - 1.0), m.d);
    if constexpr (Track) {
      next.d[8] += s * k;
      next.d[9] += -s * k * std::log(s);
      next.d[10] += s * base * grown * (1.0 - recall.r);
      next.d[20] += s * kByR * recall.byDecay;
      if (g == 2) next.d[15] += s * unbonused * easy * (grown - 1.0);
      if (g == 4) next.d[16] += s * unbonused * hard * (grown - 1.0);
    }
  }
  ClampTracked(next, minStability, maxStability);
  return next;
}

template <bool Track>
Tracked<Track> NextDifficulty(const Memory<Track>& m, int g, const FsrsWeights& w) {
  const double d = m.d.value;
  // Grade 3 leaves difficulty as it is before reversion. Grade 1 raises it by 2 * w6 * (10 - d) /
  // 9.
  const double moved = d - w[6] * (g - 3) * (10.0 - d) / 9.0;
  const double e = std::exp(3.0 * w[5]);
  const double easyStart = w[4] - e + 1.0;  // the initial difficulty of an easy answer, unclamped
  Tracked<Track> next;
  // Reverts towards the easy answer's initial difficulty with weight w7.
  next.value = w[7] * easyStart + (1.0 - w[7]) * moved;
  Chain(next, 0.0, m.s, (1.0 - w[7]) * (1.0 + w[6] * (g - 3) / 9.0), m.d);
  if constexpr (Track) {
    next.d[4] += w[7];
    next.d[5] += -w[7] * 3.0 * e;
    next.d[6] += -(1.0 - w[7]) * (g - 3) * (10.0 - d) / 9.0;
    next.d[7] += easyStart - moved;
  }
  ClampTracked(next, 1, 10);
  return next;
}

// The memory before the item's target.
template <bool Track>
Memory<Track> Replay(const FsrsItemSet& set, const FsrsItem& item, const FsrsWeights& w) {
  const FsrsReview* reviews = set.reviews.data() + item.start;
  Memory<Track> m = FirstMemory<Track>(reviews[0].grade, w);
  // Applies reviews 1 to length - 2, leaving out the target. An item of length 2 keeps the memory
  // of its first answer. Both updates read the old m before it is replaced.
  for (uint32_t i = 1; i + 1 < item.length; ++i) {
    Memory<Track> next;
    next.s = NextStability(m, reviews[i].elapsedDays, reviews[i].grade, w);
    next.d = NextDifficulty(m, reviews[i].grade, w);
    m = next;
  }
  return m;
}

}  // namespace

double PredictRecall(const FsrsItemSet& set, const FsrsItem& item, const FsrsWeights& w) {
  Memory<false> m = Replay<false>(set, item, w);
  // Recall here is not clamped, unlike in ItemLoss.
  return RecallAt(set.Target(item).elapsedDays, m.s.value, w).r;
}

double ItemLoss(const FsrsItemSet& set, const FsrsItem& item, const FsrsWeights& w, double weight,
                std::array<double, 21>* gradient) {
  const FsrsReview& target = set.Target(item);
  const bool recalled = target.grade >= 2;
  if (!gradient) {
    Memory<false> m = Replay<false>(set, item, w);
    double r = std::clamp(RecallAt(target.elapsedDays, m.s.value, w).r, lowestRecall, 1.0 - lowestRecall);
    return -(recalled ? std::log(r) : std::log(1.0 - r));
  }
  Memory<true> m = Replay<true>(set, item, w);
  const Recall recall = RecallAt(target.elapsedDays, m.s.value, w);
  double r = recall.r;
  bool clamped = false;
  // A clamped recall contributes loss but no gradient, as the clamp blocks it.
  if (r < lowestRecall || r > 1.0 - lowestRecall) {
    r = std::clamp(r, lowestRecall, 1.0 - lowestRecall);
    clamped = true;
  }
  const double loss = -(recalled ? std::log(r) : std::log(1.0 - r));
  if (!clamped) {
    const double lossByR = recalled ? -1.0 / r : 1.0 / (1.0 - r);
    const double factor = weight * lossByR;
    // The chain rule through stability, then the direct path of w20 into recall.
    for (size_t j = 0; j < 21; ++j) (*gradient)[j] += factor * recall.byStability * m.s.d[j];
    (*gradient)[20] += factor * recall.byDecay;
  }
  return loss;
}
