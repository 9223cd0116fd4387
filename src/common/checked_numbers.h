#pragma once
// Whole numbers made from doubles and from sums that a damaged or hostile
// file can push anywhere: a cast of a non-finite or too large double to an
// integer is undefined, so every such cast goes through here.
#include <cmath>
#include <cstdint>
#include <limits>

// The whole number nearest to value, held within low..high; a value that
// is not a number gives whenNotFinite (infinities give the bound they go to).
inline int64_t RoundedWithin(double value, int64_t low, int64_t high, int64_t whenNotFinite) {
  if (std::isnan(value)) return whenNotFinite;
  double rounded = std::round(value);
  if (!(rounded > static_cast<double>(low))) return low;
  if (!(rounded < static_cast<double>(high))) return high;
  return static_cast<int64_t>(rounded);
}

// The same for an int result.
inline int RoundedInt(double value, int low, int high, int whenNotFinite) {
  return static_cast<int>(RoundedWithin(value, low, high, whenNotFinite));
}

// A 64-bit count held within what an int shows: sums of counts read from a
// file are made in 64 bits and shown through this.
inline int ClampedInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
