#pragma once
// One reading for each written form: EDICT lists the readings of a form in
// kana order, not by how often they are used, so the choice is measured by
// IPAdic's word costs, or set by a correction.
#include <optional>
#include <string>
#include <vector>

#include "corrections.h"
#include "dictionary_reader.h"
#include "word_costs.h"

enum class ReadingDecision {
  onlyReading,  // the form has one common reading
  ipadicCost,   // the common reading with the lowest IPAdic cost
  edictOrder,   // IPAdic has none of the readings: the source's first line
  correction,   // set by the corrections table
};

std::string DescribeDecision(ReadingDecision decision);

struct ChosenEntry {
  const DictionaryEntry* entry = nullptr;
  std::optional<int> cost;  // IPAdic's cost of the written form read so
  std::string meaning;      // a correction's meaning; empty: the entry's own
  ReadingDecision decidedBy = ReadingDecision::onlyReading;
};

// A written form with more than one common reading, and what it teaches.
struct FormChoice {
  std::u32string written;
  std::vector<std::pair<std::u32string, std::optional<int>>> readings;  // source order, with costs
  std::u32string chosen;
  ReadingDecision decidedBy = ReadingDecision::onlyReading;
};

struct ReadingChoice {
  std::vector<ChosenEntry> chosen;  // one entry per written form, in source order
  std::vector<FormChoice> forms;    // the forms with more than one common reading
  int otherReadings = 0;            // entries left out: their form teaches another reading
  int sameReading = 0;              // entries left out: an earlier entry has the form and reading
};

// Chooses among the common entries of each written form: a correction's
// reading, else the reading with the lowest IPAdic cost, else the first in
// the source; of several entries with the chosen reading, the first. Throws
// when a correction matches no entry, so that the table cannot go stale.
// The choice points into the entries, which must outlive it.
ReadingChoice ChooseReadings(const std::vector<DictionaryEntry>& entries, const WordCosts& costs,
                             const std::vector<Correction>& corrections);
