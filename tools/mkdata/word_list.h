#pragma once
// A data set from a learner's own list of words: each line the written word,
// and where wanted its reading in kana and its meaning; what is missing comes
// from EDICT. Every line that cannot become a word is reported by its number.
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "corrections.h"
#include "dictionary_reader.h"
#include "font_reader.h"
#include "glyph_set.h"
#include "word_costs.h"
#include "word_selection.h"

// One word line: "written", "written TAB reading" or "written TAB reading TAB
// meaning" (an empty field counts as missing).
struct ListLine {
  int line = 0;
  std::u32string written;
  std::u32string kana;  // empty: from EDICT
  std::string meaning;  // empty: from EDICT
};

struct ListMessage {
  int line = 0;  // 0: about the whole list
  enum Kind { error, warning, note } kind = error;
  std::string text;
};

// The word lines of a UTF-8 list; blank lines and lines beginning with "#"
// are skipped. A line of more than three fields is an error.
std::vector<ListLine> ReadListLines(std::istream& in, std::vector<ListMessage>& messages);

// Every EDICT entry (common or not) written as, or read as, one of the forms:
// the few the list needs, without keeping the whole dictionary.
std::vector<DictionaryEntry> ReadEdictFor(std::istream& in, const std::set<std::u32string>& forms);

struct WordList {
  std::vector<WordCandidate> words;   // in the list's order
  std::vector<char32_t> kanji;        // the glyphs besides the kana, in order of first use
  GlyphSet glyphs;
  std::vector<ListMessage> messages;  // in line order
  int errors = 0;
};

// Makes the words of the lines: a missing reading is the common EDICT entry's
// (of several, the one IPAdic's costs make cheapest, as for busy), a missing
// meaning the first sense of that entry; a correction applies to the words
// it names and to no others. Errors: a word EDICT does not know given
// without a reading, a character the font cannot draw, a reading that is not
// kana or that the romaji rules cannot type, more than 8 glyphs, more kanji
// than the glyph file or more words than the dictionary holds, a meaning
// that is not plain text, a written form given twice, two words that keep
// one meaning. A meaning longer than 30 characters is cut, with a warning.
WordList BuildWordList(const std::vector<ListLine>& lines, const std::vector<DictionaryEntry>& edict,
                       const Font& font, const WordCosts& costs, const std::vector<Correction>& corrections,
                       int mostWords);
