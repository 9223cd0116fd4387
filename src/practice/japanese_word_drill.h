#pragma once
// Main-menu option 3: see an English meaning and type the Japanese in romaji.
void JapaneseWordDrill();
