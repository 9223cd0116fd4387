#pragma once
// Finding the five files of a data set, and the learner's own copy of the
// installed one.
#include <string>

// True when all five files DATASET.cfg, .dct, .err, .sym and .txt exist.
bool DataSetPresent(const std::string& name);
// The data set a run opens for its first argument: the argument when its
// files are there, else busy in the current directory; with no argument, an
// installed program then takes the learner's own copy, made first when it is
// missing. Empty when none is found. Ends the program (status 73, one line)
// when the learner's copy cannot be made.
std::string ChooseDataSetName(const std::string& argument);
// The one line for standard error when no data set was found: the file names
// looked for and the folder they were looked for in.
std::string DescribeDataSetSearch(const std::string& argument);
// Copies each file of the installed data set that the learner's folder lacks
// (busy.cfg .dct .err .sym .txt), each written under a temporary name and then
// renamed, so an interrupted copy never leaves part of a file; files already
// there are never overwritten. Returns the learner's data-set name, or the
// empty text with the reason in error.
std::string MakeLearnerCopy(const std::string& installedDirectory, const std::string& learnerDirectory,
                            std::string& error);
