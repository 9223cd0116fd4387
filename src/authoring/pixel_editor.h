#pragma once
// The enlarged 16x16 grid on which the glyph designer edits a glyph's dots.
#include "glyphs/glyph_hex.h"

// Edits the bitmap in graphics mode; 's' stores the edited dots in it, 'q'
// leaves it as it was. Returns with the drawing colour as the current colour.
void PixelEditor(GlyphBitmap& bitmap);
// The outline of cell (x, y) in this colour: top, left, bottom, right.
void DrawCellCursor(int x, int y, int colour);
bool InGrid(int v);
