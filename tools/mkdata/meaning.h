#pragma once
// The English meaning of a word as the dictionary file holds it.
#include <optional>
#include <string>
#include <vector>

constexpr size_t meaningWidth = 30;

enum class MeaningFault { none, tooLong, notPlainText };

struct ComposedMeaning {
  std::string text;
  MeaningFault fault = MeaningFault::none;
};

// Whole glosses, in order, joined by ", " while they fit 30 characters of
// plain ASCII; the first gloss must fit on its own. A gloss that repeats an
// earlier one, but for case and notes, is left out. Notes in brackets are
// dropped, because the meaning drill accepts an item only when a separator
// follows it: "dog (Canis familiaris)" would refuse the answer "dog".
ComposedMeaning ComposeMeaning(const std::vector<std::string>& glosses);

// The gloss without its bracketed notes and without doubled spaces.
std::string RemoveNotes(const std::string& gloss);
