#pragma once
// A romaji reading drawn as a row of large hiragana glyphs.
#include <string_view>

// Draws slot k of the conversion at (x + 36*(k - 1), y). Where no rule
// converts, writes "The string cannot be converted into hiragana." at
// (x, y + 20) in the current font and colour and stops; the glyphs drawn so
// far stay. Needs graphics mode and the loaded glyph table.
void ShowHiragana(std::string_view reading, int x, int y);
