#pragma once
// The two line editors for every typed entry, and numbers as text.
#include <cstdint>
#include <string>

// Echoes in the current graphics font and colour at (x, y). A key beyond the
// maximum beeps and ends the entry without Return.
void ReadLineGraphic(std::string& entry, int maximum, int x, int y);
// Echoes at (column, row) of the current text window; a key beyond the
// maximum beeps and the entry goes on.
void ReadLineText(std::string& entry, int maximum, int column, int row);
// Like ReadLineText, but echoes one '*' per character (passwords).
void ReadLineMasked(std::string& entry, int maximum, int column, int row);
std::string IntToText(int value);
// The refusal and error tone: 640 Hz for 200 ms when beepOnError is "y".
void ErrorBeep();
