#pragma once
// The glyph table in memory and the drawing of glyphs at two sizes.
#include <string_view>

#include "glyphs/glyph_hex.h"

// Packs the codes of the glyph table for the search; start-up calls it once
// the table is loaded, and so must anything else that puts codes into it.
void IndexGlyphCodes();
// The slot of the first record 1 to highestGlyph whose code is exactly this
// one; 0 (the fall-back glyph) for three spaces or when no slot matches.
int FindGlyph(std::string_view code);
// The first slot from firstSlot to highestGlyph whose code is exactly this
// one, in slot order, or -1.
int FindGlyphSlot(std::string_view code, int firstSlot);
// 2x2 pixels per dot; the top-left dot at (x + 2, y + 2).
void DrawGlyphLarge(std::string_view code, int x, int y);
// 1 pixel per dot; the top-left dot at (x + 1, y + 1).
void DrawGlyphSmall(std::string_view code, int x, int y);
// As DrawGlyphSmall, for a caller that knows the slot (the kana chart).
void DrawSlotSmall(int slot, int x, int y);
// The bitmap of a slot of the table.
GlyphBitmap SlotBitmap(int slot);
