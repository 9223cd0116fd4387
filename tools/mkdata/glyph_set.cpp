/*
 * Lays out the glyph file's records in order: an empty record, the hiragana chart and small
 * hiragana, the same for katakana, the long-vowel bar, then each kanji numbered from 1. It also
 * stores each character's code in codeOf for writing words.
 */
#include "glyph_set.h"

#include <cctype>

#include "kana_chart.h"

namespace {

// records and codeOf grow together. emplace keeps the first code when a character comes twice,
// while records still gains a second record.
void Add(GlyphSet& set, char32_t character, const GlyphCode& code) {
  set.records.push_back({code, character});
  set.codeOf.emplace(character, code);
}

}  // namespace

GlyphSet PlanGlyphs(const std::vector<char32_t>& kanji, size_t most) {
  GlyphSet set;
  set.records.push_back({PadText("", 3), 0});
  for (char32_t offset : {char32_t{0}, char32_t{0x60}}) {  // hiragana, then katakana
    for (const KanaSyllable& k : KanaChart()) Add(set, k.hiragana + offset, *KanaGlyphCode(k.hiragana + offset));
    for (const KanaSyllable& k : SmallKana()) Add(set, k.hiragana + offset, *KanaGlyphCode(k.hiragana + offset));
  }
  Add(set, longVowelBar, PadText("~", 3));
  for (size_t n = 0; n < kanji.size() && n < most; ++n) {
    std::string number = std::to_string(n + 1);
    Add(set, kanji[n], number.size() > 3 ? number : PadText(number, 3));
    ++set.kanjiCount;
  }
  return set;
}

int KanjiNumber(const GlyphCode& code) {
  int number = 0;
  for (char c : code) {
    if (c == ' ') break;
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}
