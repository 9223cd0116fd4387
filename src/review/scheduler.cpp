// FSRS-6 without random fuzz, on the parameters and desired retention in
// force or on explicit ones.
#include <algorithm>
#include <cmath>

#include "common/checked_numbers.h"
#include "review/review.h"

namespace {

constexpr double minStability = 0.001;
constexpr double maxStability = 36500;
constexpr int maxDays = 36500;

// The factor that makes R = 0.9 when t equals the stability, whatever the decay w20.
double DecayFactor(const FsrsWeights& w) { return std::pow(0.9, -1.0 / w[20]) - 1.0; }

// The initial difficulty for a grade, before clamping.
double InitialDifficulty(int grade, const FsrsWeights& w) { return w[4] - std::exp(w[5] * (grade - 1)) + 1.0; }

// A value that is not a number (from a stability that never should have
// reached here) becomes the low end, so none spreads into a card.
double Clamp(double value, double low, double high) {
  return std::isnan(value) ? low : std::min(std::max(value, low), high);
}

int Grade(bool right) { return right ? 3 : 1; }

}  // namespace

double Retrievability(double elapsedDays, double stability, const FsrsWeights& w) {
  return std::pow(1.0 + DecayFactor(w) * elapsedDays / stability, -w[20]);
}

double Retrievability(double elapsedDays, double stability) {
  return Retrievability(elapsedDays, stability, SchedulerInUse().weights);
}

CardMemory FirstAnswerMemory(bool right, const FsrsWeights& w) {
  int g = Grade(right);
  return {Clamp(w[static_cast<size_t>(g - 1)], minStability, maxStability), Clamp(InitialDifficulty(g, w), 1, 10)};
}

CardMemory FirstAnswerMemory(bool right) { return FirstAnswerMemory(right, SchedulerInUse().weights); }

CardMemory NextAnswerMemory(const CardMemory& before, int elapsedDays, bool right, const FsrsWeights& w) {
  int g = Grade(right);
  double s = Clamp(before.stability, minStability, maxStability);
  double d = Clamp(before.difficulty, 1, 10);
  double next = 0;
  if (elapsedDays <= 0) {
    // Again on the same day: a short-term change that never lowers a right answer's stability.
    next = s * std::exp(w[17] * (g - 3 + w[18])) * std::pow(s, -w[19]);
    if (g >= 3) next = std::max(next, s);
  } else {
    double r = Retrievability(elapsedDays, s, w);
    if (right) {
      next = s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1.0 - r)) - 1.0));
    } else {
      double forgotten = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) * std::exp(w[14] * (1.0 - r));
      next = std::min(forgotten, s / std::exp(w[17] * w[18]));
    }
  }
  // Difficulty moves by the grade, damped near 10, then reverts a little to that of an easy first answer.
  double moved = d + (10.0 - d) / 9.0 * (-w[6] * (g - 3));
  double reverted = w[7] * InitialDifficulty(4, w) + (1.0 - w[7]) * moved;
  return {Clamp(next, minStability, maxStability), Clamp(reverted, 1, 10)};
}

CardMemory NextAnswerMemory(const CardMemory& before, int elapsedDays, bool right) {
  return NextAnswerMemory(before, elapsedDays, right, SchedulerInUse().weights);
}

int DaysUntilDue(double stability, bool right, const FsrsWeights& w, double desiredRetention) {
  if (!right) return 0;
  // R(t) = (1 + F t / S)^-w20 falls to the desired retention r at t = S / F * (r^(-1/w20) - 1).
  double days = std::round(stability / DecayFactor(w) * (std::pow(desiredRetention, -1.0 / w[20]) - 1.0));
  return RoundedInt(days, 1, maxDays, 1);  // a stability that is not a number gives 1
}

int DaysUntilDue(double stability, bool right) {
  const SchedulerSettings& in = SchedulerInUse();
  return DaysUntilDue(stability, right, in.weights, in.desiredRetention);
}
