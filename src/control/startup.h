#pragma once
// Choosing and loading the data set, and the end of the run.
#include <string>

// Returns with the data set loaded, or ends the program.
void StartUp();
void LoadDataSet();
// Offers to write changed settings back to the settings file.
void SaveSettingsOnExit();
// The free memory in kB as the memory message writes it: 17 characters of
// exponential notation (sign place, digit, point, ten digits, E, sign, two
// exponent digits).
std::string ExponentialField(double value);
// The position (from 1) of the last directory separator, 0 when none.
int DirectoryLength(const std::string& name);
