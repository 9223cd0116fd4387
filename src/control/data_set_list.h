#pragma once
// tangocho --list: the installed data sets and how far the learner is in each.
#include <string>

#include "platform/sound_clock.h"

// Writes one line per data set installed in installedDirectory to standard
// output: its name, kanji and words, and where the learner has a copy in
// learnerDirectory, the answers in its history and the words due on the
// review day of `now` (the history read read-only, never made). Returns the
// exit status: 0, or 1 with one line on standard error when nothing is
// installed there.
int ListDataSets(const std::string& installedDirectory, const std::string& learnerDirectory, const LocalTime& now);
