#pragma once
// The kanji of a data set: read from KANJIDIC and chosen by school grade, or
// taken from a list, in the order that numbers them.
#include <istream>
#include <set>
#include <vector>

struct KanjiInfo {
  char32_t character = 0;
  int grade = 0;      // school grade (G field), 0 when none
  int frequency = 0;  // frequency rank (F field), 0 when unranked
};

// KANJIDIC in EUC-JP: one kanji per line, comment lines begin with "#".
std::vector<KanjiInfo> ReadKanjidic(std::istream& in);

// The kanji of the grades, by grade and within a grade by frequency rank;
// unranked kanji follow the ranked ones of their grade in the file's order.
std::vector<char32_t> SelectKanjiByGrade(const std::vector<KanjiInfo>& kanji, const std::set<int>& grades);

// The kanji of the grades by frequency rank alone, the most frequent first;
// unranked kanji follow in the file's order.
std::vector<char32_t> SelectKanjiByFrequency(const std::vector<KanjiInfo>& kanji, const std::set<int>& grades);

// A UTF-8 list: every character that is not white space, in order, each once.
std::vector<char32_t> ReadKanjiList(std::istream& in);
