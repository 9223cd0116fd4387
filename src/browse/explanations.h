#pragma once
// The explanations viewer: the data set's ".txt" file, 22 lines a screen.
// Returns on "q"; Esc ends the program with exit status 0.
void ShowExplanations();
