#pragma once
// The command line of tangocho-mkdata and its three kinds of run: a data set
// of the kanji of some grades (or a list of kanji), the whole course, a data
// set of a learner's word list.
#include <set>
#include <string>

constexpr int mostWordsReachable = 980;  // 49 pages: two-digit pages, three-digit word numbers

struct Options {
  std::string font = "/usr/share/unifont/unifont_jp.hex";
  std::string kanjidic = "/usr/share/edict/kanjidic";
  std::string edict = "/usr/share/edict/edict";
  std::string wordList;
  std::string ipadic = "/usr/share/mecab/dic/ipadic";
  std::string corrections;  // empty: the table that comes with the program
  std::string grades = "1-4";
  std::string kanjiList;
  std::string explanations;  // empty: the text installed with the program, or the source tree's
  std::string output = "busy";
  std::string listing;
  std::string course;  // a folder: make the whole course there
  int mostWords = mostWordsReachable;
  int kanaWords = 40;
};

// A whole number of an option; throws, naming the option, on anything else.
int ParseCount(const std::string& text, const std::string& option);
// "1-4" or "1,2,5": the grades named.
std::set<int> ParseGrades(const std::string& text);

// Each writes its data set or sets and prints its report; 0 when written.
// Throws (std::exception) on an input that cannot be read or used.
int RunKanjiSet(const Options& o);
int RunCourse(const Options& o);
// 1, writing nothing, when a line of the list cannot become a word.
int RunWordList(const Options& o);
