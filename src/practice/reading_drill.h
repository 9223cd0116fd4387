#pragma once
// Main-menu option 1: read the Japanese and type its romaji reading.
void ReadingDrill();
