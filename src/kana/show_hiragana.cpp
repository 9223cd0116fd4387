#include "kana/show_hiragana.h"

#include "glyphs/glyphs.h"
#include "kana/romaji_rules.h"
#include "platform/graphics.h"

void ShowHiragana(std::string_view reading, int x, int y) {
  HiraganaConversion conversion = ConvertRomaji(reading);
  int slotX = x;
  for (const GlyphCode& code : conversion.codes) {
    DrawGlyphLarge(code, slotX, y);
    slotX += 36;  // 32-pixel glyphs, 4 pixels apart; no wrap at the screen's edge
  }
  if (!conversion.complete) WriteTextAt(x, y + 20, "The string cannot be converted into hiragana.");
}
