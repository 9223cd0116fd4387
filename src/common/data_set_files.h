#pragma once
// Finding the five files of a data set, and the learner's own copy of the
// installed one.
#include <string>
#include <vector>

// True when all five files DATASET.cfg, .dct, .err, .sym and .txt exist.
bool DataSetPresent(const std::string& name);
// The data set a run opens for its first argument: the argument when its
// files are there; else, for a plain NAME (no "/"), the learner's own copy of
// the installed data set NAME, made first when it is missing; else busy in
// the current directory; with no argument, an installed program then takes
// the learner's own copy of busy. Empty when none is found. Ends the program
// (status 73, one line) when the learner's copy cannot be made.
std::string ChooseDataSetName(const std::string& argument);
// The one line for standard error when a named data set was not found but
// busy.* opens instead: "tangocho: NAME.*: not found; opening busy.* instead".
std::string DescribeFallBack(const std::string& argument);
// The one line for standard error when no data set was found: the file names
// looked for and the folder they were looked for in.
std::string DescribeDataSetSearch(const std::string& argument);
// Copies each file of the installed data set `set` that the learner's folder
// lacks (SET.cfg .dct .err .sym .txt), each written under a temporary name
// and then renamed, so an interrupted copy never leaves part of a file;
// files already there are never overwritten. Returns the learner's data-set
// name, or the empty text with the reason in error.
std::string MakeLearnerCopy(const std::string& installedDirectory, const std::string& learnerDirectory,
                            const std::string& set, std::string& error);
// The names of the complete data sets in a folder (every NAME.cfg with its
// four companions), in order of name.
std::vector<std::string> DataSetsIn(const std::string& directory);

// What a data set holds: its kanji (glyph records numbered as kanji) and
// its words (dictionary records after the first, free slots left out).
struct DataSetCounts {
  int kanji = 0;
  int words = 0;
};
// Counts them from the files; false when a file cannot be read.
bool CountDataSet(const std::string& name, DataSetCounts& counts);
