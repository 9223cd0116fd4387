#pragma once
// A new word shown before review first asks it.
#include "practice/drill_common.h"

// Shows currentWord as a word to learn under the drill's header: its glyphs,
// its reading in hiragana and as typed, its meaning, and "Press any key when
// you have learnt it." at (20, 390). After the key the screen holds the
// header alone again, in the 8x8 font.
void ShowIntroduction(const DrillHeader& header, const std::string& sourceLine);
