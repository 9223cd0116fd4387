#pragma once
// The kana of the glyph file: the 71 syllables of the kana chart in their
// record order, the four small kana and the long-vowel bar.
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct KanaSyllable {
  std::string_view code;    // the hiragana's GlyphCode without padding; capitals for katakana
  char32_t hiragana;
  std::string_view romaji;  // as a learner types it: ji and zu for the d-row, o for wo
};

constexpr int kanaChartSize = 71;
constexpr char32_t longVowelBar = U'\u30FC';

// Records 1 to 71 (hiragana) and 76 to 146 (katakana), in this order.
const std::array<KanaSyllable, kanaChartSize>& KanaChart();
// Records 72 to 75 and 147 to 150: small ya, yu, yo and tsu.
const std::array<KanaSyllable, 4>& SmallKana();

bool IsKatakana(char32_t c);
// Katakana as the hiragana of the same sound; every other character unchanged.
char32_t ToHiragana(char32_t c);
// The syllable (chart or small) of a hiragana or katakana character.
std::optional<KanaSyllable> FindKana(char32_t c);
// The GlyphCode, padded, of a kana of the chart or a small kana, katakana in capitals.
std::optional<std::string> KanaGlyphCode(char32_t c);
