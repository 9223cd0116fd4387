#pragma once
// A glance at a learner's review history without opening it for review:
// for lists of data sets, which must never create or change a history.
#include <cstdint>
#include <string>

struct HistorySummary {
  int64_t answers = 0;   // every answer kept
  int64_t wordsDue = 0;  // words with a card of any drill due on or before the day
};

// Reads DATASET.rev (the history's own file name, given whole) read-only:
// its answers and the words due on or before the review day today. Never
// creates the file or its journal and never writes. False with the reason
// in error when the file is missing ("no history"), in use by a running
// Tangocho, not a regular file, or not a review history of Tangocho.
bool ReadHistorySummary(const std::string& historyFile, int32_t today, HistorySummary& summary, std::string& error);
