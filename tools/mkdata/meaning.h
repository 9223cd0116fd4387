#pragma once
// The English meaning of a word as the dictionary file holds it.
#include <optional>
#include <string>
#include <vector>

constexpr size_t meaningWidth = 30;

enum class MeaningFault { none, tooLong, notPlainText };

struct ComposedMeaning {
  std::string text;
  std::vector<std::string> glosses;  // the glosses the text joins, notes removed
  MeaningFault fault = MeaningFault::none;
};

// Whole glosses, in order, joined by ", " while they fit 30 characters of
// plain ASCII; the first gloss must fit on its own. A gloss that repeats an
// earlier one, but for case and notes, is left out, and so is one the
// meaning drill would not accept because it first stands inside an earlier
// gloss ("too" after "too much"). Notes in brackets are
// dropped, because the meaning drill accepts an item only when a separator
// follows it: "dog (Canis familiaris)" would refuse the answer "dog".
ComposedMeaning ComposeMeaning(const std::vector<std::string>& glosses);

// True when the meaning drill accepts every item of the meaning (the glosses
// between ", ", before a hint after two spaces), each typed alone.
bool EveryItemTypeable(const std::string& meaning);

// The gloss without its bracketed notes and without doubled spaces.
std::string RemoveNotes(const std::string& gloss);
