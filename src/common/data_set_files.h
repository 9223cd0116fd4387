#pragma once
// Finding the five files of a data set.
#include <string>

// True when all five files DATASET.cfg, .dct, .err, .sym and .txt exist.
bool DataSetPresent(const std::string& name);
// The data set a run opens for its first argument: the argument when its
// files are there, else busy in the current directory; empty when neither.
std::string ChooseDataSetName(const std::string& argument);
