#pragma once
// Glyphs as 24-pin printer dots: every hexadecimal digit of a glyph column
// becomes one byte with each dot doubled, and every glyph column two equal
// dot columns, so that a glyph dot prints as 2x2 printer dots. The upper band
// carries glyph rows 1-12 on the 24 pins, the lower band rows 13-16 on the
// top 8 pins of the next line.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/records.h"

// The byte of one hexadecimal digit with each of its four dots doubled;
// only 0-9 and the capitals A-F count, anything else gives 00.
uint8_t DoubleHexDigit(char digit);

// The first of records 0 to highestGlyph whose code equals this one, or
// record 0; unlike the screen's search, record 0 itself takes part.
int FindPrintGlyph(std::string_view code);

// The 16 glyph columns of a slot's bitmap in band form, appended to bytes:
// 96 bytes, U1 U2 U3 U1 U2 U3 (upper) or V 00 00 V 00 00 (lower) per column.
void AppendUpperBand(std::string& bytes, int slot);
void AppendLowerBand(std::string& bytes, int slot);

// The two bit-image parts of a word line, written to printFile: HT and the
// upper bands of the word's eight glyphs, then the reading and the meaning
// behind their tab stops, then HT and the lower bands.
void WriteWordGlyphBands(const WordRecord& word);
