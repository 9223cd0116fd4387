/*
 * Prints the --list report: each installed data set's name padded to a shared column, its kanji
 * and word counts, and the learner's progress in the copy of the same name. ListDataSets measures
 * the longest name first, then counts each installed data set and asks LearnerState, which reads
 * the copy's .rev history summary for the review day of now.
 */
#include "control/data_set_list.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/data_set_files.h"
#include "review/history_summary.h"
#include "review/review.h"

namespace {

// How far the learner is in a data set: not begun, begun without review,
// or the figures of the history.
std::string LearnerState(const std::string& learnerName, int32_t today) {
  if (!DataSetPresent(learnerName)) return "not opened yet";
  HistorySummary summary;
  std::string error;
  if (ReadHistorySummary(learnerName + ".rev", today, summary, error))
    return std::to_string(summary.answers) + (summary.answers == 1 ? " answer, " : " answers, ") +
           std::to_string(summary.wordsDue) + (summary.wordsDue == 1 ? " word" : " words") + " due today";
  // The error text "no history" means the copy exists but was never reviewed; any other error is
  // shown after the history's file name.
  if (error == "no history") return "your copy, no review yet";
  return "your copy; its history " + learnerName + ".rev: " + error;
}

}  // namespace

int ListDataSets(const std::string& installedDirectory, const std::string& learnerDirectory, const LocalTime& now) {
  // An empty installed directory takes the same path as one holding no data sets; only the message
  // tells the two apart.
  const std::vector<std::string> names = installedDirectory.empty() ? std::vector<std::string>{}
                                                                     : DataSetsIn(installedDirectory);
  if (names.empty()) {
    std::fprintf(stderr, "tangocho: no installed data sets%s\n",
                 installedDirectory.empty() ? " (this tangocho is not installed)" : (" in " + installedDirectory).c_str());
    return 1;
  }
  const int32_t today = ReviewDayOf(now);
  size_t width = 0;
  for (const std::string& name : names) width = std::max(width, name.size());
  for (const std::string& name : names) {
    DataSetCounts counts;
    // Pads to the longest name plus two blanks: with "busy" and "kana5", "busy" gets 5 - 4 + 2 = 3
    // blanks and "kana5" two, so the figures line up.
    std::string line = name + std::string(width - name.size() + 2, ' ');
    if (CountDataSet(installedDirectory + "/" + name, counts)) {
      char figures[64];
      std::snprintf(figures, sizeof figures, "%4d kanji %4d words", counts.kanji, counts.words);
      line += figures;
    } else {
      line += "cannot be read";
    }
    std::printf("%s   %s\n", line.c_str(), LearnerState(learnerDirectory + "/" + name, today).c_str());
  }
  std::printf("Open one with: tangocho NAME\n");
  return 0;
}
