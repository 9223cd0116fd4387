#pragma once
// One meaning, one word: the English-to-Japanese drill shows the meaning
// and asks for the word, so two words of a data set must never share a
// meaning text (compared as the drill's judge compares, in any letter case).
#include <string>
#include <vector>

#include "meaning.h"
#include "word_selection.h"

// A word whose meaning was changed to tell it from others.
struct SeparatedMeaning {
  std::u32string written;
  std::string reading;
  std::string before;
  std::string after;
};

struct MeaningSeparation {
  int sharedMeanings = 0;                  // meaning texts that more than one word had
  std::vector<SeparatedMeaning> changed;   // in the order of the words
  std::vector<std::string> stillShared;    // "meaning": the words that still share it; empty when all differ
  std::vector<std::vector<size_t>> stillSharedWords;  // their places among the words, in order
};

// Where words share a meaning, a word of a kind the others are not says so
// in a hint after two spaces, which the meaning drill reads as the end of
// the text, so every item stays typeable: "one  (counting things)" beside
// "one" (a number counted with つ, an honorific or polite word, a
// loanword). Then each word takes the first gloss of its next EDICT
// sense (in order, skipping archaic, obsolete, rare and vulgar senses, a
// gloss the other words already show and one that does not fit 30
// characters) round by round until the meanings differ; a word whose
// senses run out tries again from its first gloss alone. Words that still
// share a meaning then get their part of speech as the hint ("white
// (noun)"). Leaves every meaning of the words in place.
MeaningSeparation SeparateMeanings(std::vector<WordCandidate>& words);
