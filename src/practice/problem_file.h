#pragma once
// The problem file of wrongly answered words, and its management screen.

// Opens the data set's problem file for word records, closing it first when
// it is open.
void OpenProblemFile();
// Main-menu option 5: switches the recording of problem words and clears the
// problem file. Returns with the whole screen as the text window.
void ManageProblemFile();
