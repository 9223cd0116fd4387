#pragma once
// The figures and paragraphs that make the explanations text tell about the
// data set it comes with: its name, its kanji and words and, in a course,
// which sets come before and after it.
#include <map>
#include <string>
#include <vector>

// What the explanations say about one data set.
struct SetFacts {
  std::string name;           // the data set's name, such as busy
  std::string teaches;        // "the kanji of school grades 1 to 4"
  int kanjiCount = 0;         // kanji in its glyph file
  int ownFrom = 1;            // its own kanji are numbers ownFrom to kanjiCount
  bool byGrade = false;       // numbered grade by grade, else by frequency alone
  int kanaWords = 0;
  int words = 0;
  int pages = 0;
  bool fromWordList = false;  // made from a learner's list: kanji in their order of first use
  std::vector<std::string> course;  // the sets of its course in order; empty when it stands alone
  int totalKanji = 0;               // what the whole course teaches
};

// The text wrapped into lines of at most `width` characters.
std::string WrapText(const std::string& text, size_t width = 72);

// @NAME@, @NAMEUPPER@, @NAME4@, @KANJI@, @WORDS@, @PAGES@, @KANJIPARAGRAPHS@
// and @SETFILES@ for FillInFigures.
std::map<std::string, std::string> SetFigures(const SetFacts& facts);

// Throws when a page of the filled-in explanations runs past 22 lines, so a
// long name or paragraph cannot push the later pages out of their places.
void CheckExplanationPages(const std::string& filledSource);
