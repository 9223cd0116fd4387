#pragma once
// The program started headless for a bench that calls its routines
// directly: platform and state reset, the data set loaded, the title passed.
#include <string>

// Starts the program on the data set as far as the main menu (random seed 1,
// one key for the title); the headless front end stays in force until the
// next call.
void StartBenchProgram(const std::string& dataSet);
