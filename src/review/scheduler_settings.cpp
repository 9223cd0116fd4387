// The scheduler's parameters and desired retention, read from the open
// history's meta table at opening and whenever either is written.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "review/history_store.h"

namespace {

// Reset to the defaults by each LoadSchedulerSettings; SchedulerInUse returns a reference to it,
// so a held reference sees every later load.
SchedulerSettings inUse;

// A number filling the whole of text (spaces around it allowed).
std::optional<double> Number(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  // strtod skips leading whitespace itself; errno catches overflow, so "1e999" is refused. "1.5 "
  // gives 1.5, while "1.5x" and "" give nothing.
  double value = std::strtod(start, &end);
  if (end == start || errno != 0 || !std::isfinite(value)) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return value;
}

}  // namespace

const SchedulerSettings& SchedulerInUse() { return inUse; }

std::optional<FsrsWeights> ParseFsrsWeights(const std::string& text) {
  FsrsWeights weights{};
  size_t count = 0;
  size_t from = 0;
  // Using <= lets a trailing comma make one more, empty field, which Number refuses, so "0.2,"
  // fails.
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    // A 22nd field is refused before it is parsed.
    if (count == weights.size()) return std::nullopt;
    std::optional<double> value = Number(text.substr(from, comma - from));
    // Each value is checked against the bounds of its own position: w4 must lie within 1 to 10.
    if (!value || *value < fsrsLowerBounds[count] || *value > fsrsUpperBounds[count]) return std::nullopt;
    weights[count++] = *value;
    from = comma + 1;
  }
  // A list of fewer than 21 values is refused.
  if (count != weights.size()) return std::nullopt;
  return weights;
}

std::string FormatFsrsWeights(const FsrsWeights& weights) {
  std::string list;
  for (double value : weights) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    if (!list.empty()) list += ',';
    list += text;
  }
  return list;
}

std::optional<double> ParseDesiredRetention(const std::string& text) {
  std::optional<double> value = Number(text);
  // A little slack, so that "0.97" written from a float still counts.
  if (!value || *value < lowestDesiredRetention - 1e-9 || *value > highestDesiredRetention + 1e-9)
    return std::nullopt;
  // The clamp pulls values inside the slack onto the range, so 0.9700000001 becomes 0.97.
  return std::clamp(*value, lowestDesiredRetention, highestDesiredRetention);
}

void LoadSchedulerSettings() {
  // Resetting first means a closed or unreadable history leaves the defaults in force and no
  // earlier note behind.
  inUse = SchedulerSettings{};
  if (!HistoryOpen()) return;
  std::optional<std::string> parameters;
  std::optional<std::string> retention;
  // A failure of either read discards both values, including parameters that were already read.
  try {
    parameters = ReadHistoryMeta("parameters");
    retention = ReadHistoryMeta("desired_retention");
  } catch (const HistoryError&) {
    inUse.note = "The history's scheduler settings are unreadable: the defaults are used.";
    return;
  }
  bool badParameters = false;
  bool badRetention = false;
  if (parameters) {
    if (std::optional<FsrsWeights> weights = ParseFsrsWeights(*parameters))
      inUse.weights = *weights;
    else
      badParameters = true;
  }
  if (retention) {
    if (std::optional<double> value = ParseDesiredRetention(*retention))
      inUse.desiredRetention = *value;
    else
      badRetention = true;
  }
  // Each setting that parsed is still applied; the note names only the ones that failed.
  if (badParameters && badRetention)
    inUse.note = "Unusable parameters and desired retention in the history: defaults used.";
  else if (badParameters)
    inUse.note = "The history's parameters are unusable: the default parameters are used.";
  else if (badRetention)
    inUse.note = "The history's desired retention is unusable: 0.90 is used.";
}
