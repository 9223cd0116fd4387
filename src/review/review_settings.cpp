// The learner's review settings, kept in the history's meta table: new
// words a day, most reviews a day, desired retention and introductions.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "review/review.h"

namespace {

// A whole number within from..to, or nothing (so a value set by hand that
// makes no sense falls back to the default instead of stopping review).
std::optional<int> WholeNumberIn(const std::optional<std::string>& text, int from, int to) {
  if (!text || text->empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text->c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < from || value > to) return std::nullopt;
  return static_cast<int>(value);
}

// The desired retention in per cent, as the scheduler reads it (so that the
// screen shows what the scheduler uses), or nothing.
std::optional<int> RetentionPercent(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::optional<double> retention = ParseDesiredRetention(*text);
  if (!retention) return std::nullopt;
  return static_cast<int>(std::lround(*retention * 100));
}

}  // namespace

const ReviewSettingRange newWordsRange{0, 99};
const ReviewSettingRange reviewsRange{0, 9999};
const ReviewSettingRange retentionRange{70, 97};

ReviewSettings ReadReviewSettings() {
  ReviewSettings settings;
  if (!HistoryOpen()) return settings;
  settings.newWordsPerDay = WholeNumberIn(ReadHistoryMeta("new_words_per_day"), newWordsRange.lowest,
                                          newWordsRange.highest)
                                .value_or(settings.newWordsPerDay);
  settings.maxReviewsPerDay = WholeNumberIn(ReadHistoryMeta("max_reviews_per_day"), reviewsRange.lowest,
                                            reviewsRange.highest)
                                  .value_or(settings.maxReviewsPerDay);
  settings.retentionPercent = RetentionPercent(ReadHistoryMeta("desired_retention")).value_or(settings.retentionPercent);
  std::optional<std::string> introduce = ReadHistoryMeta("introduce_new_words");
  if (introduce == "n") settings.introduceNewWords = false;
  return settings;
}

void SaveReviewSetting(ReviewSetting which, const ReviewSettings& settings) {
  switch (which) {
    case ReviewSetting::newWordsPerDay:
      WriteHistoryMeta("new_words_per_day", std::to_string(settings.newWordsPerDay));
      break;
    case ReviewSetting::maxReviewsPerDay:
      WriteHistoryMeta("max_reviews_per_day", std::to_string(settings.maxReviewsPerDay));
      break;
    case ReviewSetting::retention: {
      char text[16];
      std::snprintf(text, sizeof text, "%d.%02d", settings.retentionPercent / 100, settings.retentionPercent % 100);
      WriteHistoryMeta("desired_retention", text);
      break;
    }
    case ReviewSetting::introduceNewWords:
      WriteHistoryMeta("introduce_new_words", settings.introduceNewWords ? "y" : "n");
      break;
  }
}
