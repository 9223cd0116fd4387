#pragma once
// The life of one run of the program on the current front end.
#include <string>
#include <vector>

// Runs start-up, the main menu and the end-of-run save; returns the exit
// status. The arguments are the program's, without its own name or options.
int RunTangocho(const std::vector<std::string>& arguments);
