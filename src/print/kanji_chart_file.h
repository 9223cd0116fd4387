#pragma once
// The kanji print file (.cha): the kanji of the glyph table in the order of
// their numbers, ten to a line, with row and column numbers, as printer
// commands for a 24-pin ESC/P printer.
void WriteKanjiChartFile();
