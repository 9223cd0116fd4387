#pragma once
// Which dictionary entries become words of the data set, and in which order.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "corrections.h"
#include "dictionary_reader.h"
#include "glyph_set.h"
#include "reading_choice.h"
#include "word_costs.h"

enum class LeftOutReason {
  unsuitable,         // marked vulgar, slang, archaic, rare or children's language
  glyphMissing,       // the written form needs a glyph the file lacks
  tooManyGlyphs,      // more than 8 glyphs
  noRomaji,           // a kana of the reading has no romaji
  readingTooLong,     // the romaji has more than 20 characters
  noConversionBack,   // the romaji rules do not give the word's own kana back
  meaningTooLong,     // not even the first gloss fits 30 characters
  meaningNotPlain,    // the first gloss is not plain ASCII
  readingNotChosen,   // the written form teaches another of its common readings
  writtenFormTaken,   // a more common word is written the same way
  rareSingleKanji,    // a rare word of one kanji: a common compound stands for the kanji
  beyondMostWords,    // a good word, but the data set is full
  earlierSet,         // written with kanji of earlier data sets of a course alone
  sameMeaning,        // nothing tells its meaning from a more common word's
};

std::string DescribeReason(LeftOutReason reason);

struct WordCandidate {
  std::u32string written;            // as the word is shown
  std::array<std::string, 8> codes;  // padded GlyphCodes, three spaces where not needed
  std::string reading;
  std::string meaning;
  std::vector<std::string> meaningGlosses;  // the glosses the meaning joins
  std::vector<Sense> senses;                // the entry's senses, for telling words of one meaning apart
  bool kanaOfKanjiEntry = false;            // an entry with kanji, written in its kana (uk)
  int glyphCount = 0;
  int highestKanji = 0;  // 0 for a word written in kana alone
  int senseCount = 0;
  bool minorFirstSense = false;  // first sense an affix, particle, counter or abbreviation
  bool standsAlone = true;       // a word in its own right, even where it is an affix as well
  int compoundCount = 0;         // common entries written with this word inside them
  int line = 0;
  std::u32string sourceWritten;  // the entry's written form, before a kana spelling
  std::u32string kana;
  std::optional<int> cost;  // IPAdic's cost: lower is more common
  ReadingDecision decidedBy = ReadingDecision::onlyReading;
};

// The word an entry makes, or why it makes none. A word whose first sense is
// marked "usually written in kana" is written in its kana.
struct Evaluation {
  std::optional<WordCandidate> word;
  LeftOutReason reason = LeftOutReason::unsuitable;  // when there is no word
};
// A correction's meaning, when given, stands for the source's.
Evaluation EvaluateEntry(const DictionaryEntry& entry, const GlyphSet& glyphs, const std::string& meaning = {});

// EDICT marks common words but does not rank them, so commonness is measured
// by IPAdic's word costs where it knows the word, and otherwise judged from
// what the entries show: a word in its own right comes before an affix,
// particle, counter or abbreviation; then a word with a cost, the lower
// first (a word written in kana at the lower of its two spellings' costs);
// then, at one cost, the kana spelling of an entry with kanji before a
// kana-only entry; then, of two words with kanji, the one that more common entries are
// built with; then the one with more senses (frequent words have more
// meanings); then fewer glyphs, a shorter reading and the source's order.
bool MoreCommon(const WordCandidate& a, const WordCandidate& b);

struct WordSelection {
  std::vector<WordCandidate> words;  // in learning order
  std::map<LeftOutReason, int> leftOut;
  ReadingChoice readings;
  int notCheapest = 0;  // words whose reading is not their form's cheapest common one, corrections aside
  std::map<int, int> offered;  // by highest kanji: the words that could be taught, before the most words
};

// Sets each candidate's compoundCount from the entries' written forms.
void CountCompounds(std::vector<WordCandidate>& candidates, const std::vector<DictionaryEntry>& entries);

// One reading per written form (ChooseReadings); a form whose chosen reading
// cannot be stored is left out, never taught with another reading. Then up
// to kanaWords words written in kana alone, then, kanji by kanji in number
// order, the most common word whose highest kanji it is, round after round,
// until mostWords are chosen; so every kanji gets words before any gets many.
// A rare word of one kanji gives way to the compounds of its kanji. The
// words are ordered by their highest kanji number, then by commonness.
// Words whose highest kanji is below firstOwnKanji (kanji that earlier data
// sets of a course teach) are left out, and so are the words written as
// in leaveOut.
WordSelection SelectWords(const std::vector<DictionaryEntry>& entries, const GlyphSet& glyphs, int mostWords,
                          int kanaWords, const WordCosts& costs = {}, const std::vector<Correction>& corrections = {},
                          int firstOwnKanji = 1, const std::set<std::u32string>& leaveOut = {});
