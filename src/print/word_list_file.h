#pragma once
// The word print file (.wrd): one page of dictionary words as printer
// commands for a 24-pin ESC/P printer, each word as its eight glyphs in dots,
// its reading and its meaning.
void WriteWordListFile();
