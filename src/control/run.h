#pragma once
// The life of one run of the program on the current front end.
#include <string>
#include <vector>

// The exit status of a run that a failure of the history of answers stopped.
constexpr int historyFailureStatus = 74;

// Runs start-up, the main menu and the end-of-run save; returns the exit
// status. The arguments are the program's, without its own name or options.
int RunTangocho(const std::vector<std::string>& arguments);
