// The initial stabilities w0-w3: found from the items whose only later-day
// answer is their target, made to grow with the grade, and filled for the
// grades without items.
#include <algorithm>
#include <cmath>

#include "review/fsrs_fit.h"

namespace {

// Recall with the default decay, whatever the parameters: as pre-training does.
double DefaultDecayRecall(double t, double s) {
  constexpr double decay = 0.1542;
  const double f = std::pow(0.9, -1.0 / decay) - 1.0;
  return std::pow(1.0 + f * t / s, -decay);
}

}  // namespace

double PretrainStability(int grade, const std::vector<std::array<double, 3>>& groups, double averageRecall) {
  const double start = fsrsParameters[static_cast<size_t>(grade - 1)];
  auto Loss = [&](double s) {
    double loss = 0;
    for (const auto& [t, n, p] : groups) {
      const double smoothed = (p * n + averageRecall) / (n + 1.0);
      const double q = DefaultDecayRecall(t, s);
      loss += n * -(smoothed * std::log(q) + (1.0 - smoothed) * std::log(1.0 - q));
    }
    return loss + std::abs(s - start) / 16.0;
  };
  double low = 0.001;
  double high = 100;
  for (int i = 0; i < 1000 && high - low > 2.22e-16; ++i) {
    const double m1 = low + (high - low) / 3.0;
    const double m2 = high - (high - low) / 3.0;
    if (Loss(m1) < Loss(m2))
      high = m2;
    else
      low = m1;
  }
  return (low + high) / 2.0;
}

std::optional<std::array<double, 4>> SmoothInitialStabilities(const InitialStabilities& found) {
  std::array<std::optional<double>, 4> s = found.stability;
  // A higher grade never starts with a lower stability; the grade with fewer items gives way.
  constexpr std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {2, 3}, {0, 2}, {1, 3}, {0, 3}};
  for (auto [small, big] : pairs) {
    auto& a = s[static_cast<size_t>(small)];
    auto& b = s[static_cast<size_t>(big)];
    if (!a || !b || *a <= *b) continue;
    if (found.count[static_cast<size_t>(small)] > found.count[static_cast<size_t>(big)])
      b = a;
    else
      a = b;
  }
  int known = 0;
  for (const auto& value : s) known += value.has_value();
  if (known == 0) return std::nullopt;
  std::array<double, 4> result{};
  if (known == 1) {
    // One grade alone scales all four defaults.
    for (size_t r = 0; r < 4; ++r)
      if (s[r])
        for (size_t k = 0; k < 4; ++k) result[k] = fsrsParameters[k] * *s[r] / fsrsParameters[r];
  } else {
    // ln s2 = 0.41 ln s1 + 0.59 ln s3 and ln s3 = 0.46 ln s2 + 0.54 ln s4, as
    // rows of coefficients of ln s1 .. ln s4 that sum to zero.
    constexpr double relations[2][4] = {{-0.41, 1, -0.59, 0}, {0, -0.46, 1, -0.54}};
    std::array<double, 4> logs{};
    std::vector<size_t> missing;
    for (size_t k = 0; k < 4; ++k) {
      if (s[k])
        logs[k] = std::log(*s[k]);
      else
        missing.push_back(k);
    }
    auto KnownSum = [&](int row) {
      double sum = 0;
      for (size_t k = 0; k < 4; ++k)
        if (s[k]) sum += relations[row][k] * logs[k];
      return sum;
    };
    if (missing.size() == 2) {
      // Both relations together give the two missing ones.
      const size_t a = missing[0], b = missing[1];
      const double a11 = relations[0][a], a12 = relations[0][b], a21 = relations[1][a], a22 = relations[1][b];
      const double r1 = -KnownSum(0), r2 = -KnownSum(1);
      const double det = a11 * a22 - a12 * a21;
      logs[a] = (r1 * a22 - a12 * r2) / det;
      logs[b] = (a11 * r2 - r1 * a21) / det;
    } else if (missing.size() == 1) {
      // s1 or s2 from the first relation, s3 or s4 from the second.
      const size_t m = missing[0];
      const int row = m <= 1 ? 0 : 1;
      logs[m] = -KnownSum(row) / relations[row][m];
    }
    for (size_t k = 0; k < 4; ++k) result[k] = std::exp(logs[k]);
  }
  for (double& value : result) value = std::clamp(value, 0.001, 100.0);
  return result;
}
