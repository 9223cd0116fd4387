#pragma once
// Main-menu option 2: see a Japanese word and type its English meaning.
void MeaningDrill();
