#pragma once
// A learner played by the program: each day of a month, one run of Tangocho
// on a virtual clock that chooses review (on the first day), practises the
// reading drill until nothing is left or the day's questions are done, and
// quits. Every fifth answer of the month is wrong, the others right: a fixed
// rule, so that the history it leaves can be worked out by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "review/review.h"

struct MonthPlan {
  std::string dataSet;        // path and base name; DATASET.rev is made beside it
  int64_t firstEvening = 0;   // local start of the first day's run, seconds since 1970 (UTC)
  int days = 30;
  int questionsPerDay = 40;   // at most, each day
  int pageTo = 5;             // the first day sets the page range 1 to pageTo
  int skipEvery = 10;         // the learner skips every skipEvery-th day but the last (0: never)
};

struct MonthDay {
  int64_t evening = 0;  // when the run started
  bool practised = false;
  int asked = 0;
  int right = 0;
  int exitCode = 0;
};

// What the learner saw on the progress screen after the month's last drill.
struct MonthProgress {
  ProgressFigures figures;
  int32_t day = 0;
};

// Plays the month, one entry a day; on the last day the learner looks at
// the progress screen after the drill (its picture is written to
// progressPng when that is not empty, its figures to progress when given). Throws
// std::runtime_error when the program shows a screen the learner does not
// expect.
std::vector<MonthDay> PlayReadingMonth(const MonthPlan& plan, const std::string& progressPng = "",
                                       MonthProgress* progress = nullptr);
