#include "glyphs/glyphs.h"

#include <algorithm>

#include "control/program_state.h"
#include "platform/graphics.h"

int FindGlyph(std::string_view code) {
  if (code == "   ") return 0;
  const auto& table = programState.glyphTable;
  int last = std::min<int>(programState.highestGlyph, static_cast<int>(table.size()) - 1);
  // Compared in place: a search runs for every glyph drawn.
  for (int i = 1; i <= last; ++i) {
    const ShortText<3>& slot = table[static_cast<size_t>(i)].code;
    size_t length = slot.length > 3 ? 3 : slot.length;
    if (length == code.size() && std::equal(code.begin(), code.end(), slot.chars.begin())) return i;
  }
  return 0;
}

GlyphBitmap SlotBitmap(int slot) {
  const auto& table = programState.glyphTable;
  if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return GlyphBitmap{};
  return DecodeGlyphHex(table[static_cast<size_t>(slot)].bitmap.Text());
}

void DrawGlyphLarge(std::string_view code, int x, int y) {
  GlyphBitmap bitmap = SlotBitmap(FindGlyph(code));
  int colour = programState.graphicColour;
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 16; ++r)
      if (bitmap.At(c, r)) {
        PutPixel(x + 2 * c, y + 2 * r, colour);
        PutPixel(x + 2 * c, y + 2 * r + 1, colour);
        PutPixel(x + 2 * c + 1, y + 2 * r, colour);
        PutPixel(x + 2 * c + 1, y + 2 * r + 1, colour);
      }
}

void DrawGlyphSmall(std::string_view code, int x, int y) {
  GlyphBitmap bitmap = SlotBitmap(FindGlyph(code));
  int colour = programState.graphicColour;
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 16; ++r)
      if (bitmap.At(c, r)) PutPixel(x + c, y + r, colour);
}

void SetGraphicColours() {
  EnterGraphicsMode();
  SetBackgroundColour(programState.graphicBackground);
  SetDrawColour(programState.graphicColour);
}
