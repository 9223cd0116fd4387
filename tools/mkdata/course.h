#pragma once
// A course of data sets: busy (the kanji of school grades 1 to 4) and after
// it the sets that teach the kanji of grades 5 and 6 and of secondary school
// (KANJIDIC's grade 8), each within the limits of one data set.
#include <map>
#include <string>
#include <vector>

#include "corrections.h"
#include "dictionary_reader.h"
#include "font_reader.h"
#include "glyph_set.h"
#include "kanji_selection.h"
#include "meaning_separation.h"
#include "word_costs.h"
#include "word_selection.h"

// One data set of the course before its words are chosen.
struct CourseSetPlan {
  std::string name;             // busy, grades5-6, secondary1, ...
  std::string teaches;          // "the kanji of school grades 1 to 4", ...
  std::vector<char32_t> own;    // its own kanji in the order that numbers them
  bool byGrade = false;         // numbered grade by grade (busy), else by frequency alone
  int kanaWords = 0;            // words in kana alone (busy's first pages)
};

// The sets of the course: busy with grades 1 to 4 by grade and frequency
// rank; grades5-6 by frequency rank; the secondary-school kanji by frequency
// rank in as few sets as hold them, each of about the same size. Kanji the
// font cannot draw are left out (withoutGlyph counts them).
std::vector<CourseSetPlan> PlanCourse(const std::vector<KanjiInfo>& kanjidic, const Font& font, int* withoutGlyph);

// A kanji of a set with fewer than two words, and why.
struct ThinKanji {
  char32_t kanji = 0;
  int words = 0;
  std::string why;
};

struct BuiltSet {
  CourseSetPlan plan;
  GlyphSet glyphs;                    // the kanji of earlier sets its words use, then its own
  std::vector<char32_t> earlierUsed;  // those earlier kanji, in their order
  WordSelection selection;
  MeaningSeparation separation;
  std::vector<ThinKanji> thin;
  int earlierLeftOut = 0;  // earlier kanji whose words were given up to keep the glyph file within its limit
};

struct CourseSources {
  const std::vector<DictionaryEntry>* entries = nullptr;
  const WordCosts* costs = nullptr;
  const std::vector<Correction>* corrections = nullptr;
  int mostWords = 980;
};

// Chooses the set's words: those whose highest kanji is one of its own, with
// its own and earlier kanji only; the glyph file holds the set's own kanji
// and the earlier kanji its words use, numbered earlier ones first, so each
// word comes after all of its kanji. Where the glyph file would hold more
// than it can, the words of the earlier kanji used least are given up.
// Meanings are made unique within the set.
BuiltSet BuildCourseSet(const CourseSetPlan& plan, const std::vector<char32_t>& earlier, const CourseSources& sources);
