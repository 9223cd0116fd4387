/*
 * Holds the kana chart and the small kana as tables built once, on first call, and answers
 * questions from them. FindKana turns katakana into hiragana, then searches the chart and then the
 * small kana. KanaGlyphCode turns a found syllable's code into the padded GlyphCode, in capitals
 * for katakana.
 */
#include "kana_chart.h"

#include "common/records.h"

const std::array<KanaSyllable, kanaChartSize>& KanaChart() {
  static const std::array<KanaSyllable, kanaChartSize> chart = {{
      {"a", U'あ', "a"},     {"i", U'い', "i"},     {"u", U'う', "u"},     {"e", U'え', "e"},   {"o", U'お', "o"},
      {"ka", U'か', "ka"},   {"ki", U'き', "ki"},   {"ku", U'く', "ku"},   {"ke", U'け', "ke"}, {"ko", U'こ', "ko"},
      {"sa", U'さ', "sa"},   {"shi", U'し', "shi"}, {"su", U'す', "su"},   {"se", U'せ', "se"}, {"so", U'そ', "so"},
      {"ta", U'た', "ta"},   {"chi", U'ち', "chi"}, {"tsu", U'つ', "tsu"}, {"te", U'て', "te"}, {"to", U'と', "to"},
      {"na", U'な', "na"},   {"ni", U'に', "ni"},   {"nu", U'ぬ', "nu"},   {"ne", U'ね', "ne"}, {"no", U'の', "no"},
      {"ha", U'は', "ha"},   {"hi", U'ひ', "hi"},   {"fu", U'ふ', "fu"},   {"he", U'へ', "he"}, {"ho", U'ほ', "ho"},
      {"ma", U'ま', "ma"},   {"mi", U'み', "mi"},   {"mu", U'む', "mu"},   {"me", U'め', "me"}, {"mo", U'も', "mo"},
      {"ga", U'が', "ga"},   {"gi", U'ぎ', "gi"},   {"gu", U'ぐ', "gu"},   {"ge", U'げ', "ge"}, {"go", U'ご', "go"},
      {"za", U'ざ', "za"},   {"ji", U'じ', "ji"},   {"zu", U'ず', "zu"},   {"ze", U'ぜ', "ze"}, {"zo", U'ぞ', "zo"},
      // ぢ and づ have codes of their own so that they never shadow ji and zu.
      {"da", U'だ', "da"},   {"dji", U'ぢ', "ji"},  {"dzu", U'づ', "zu"},  {"de", U'で', "de"}, {"do", U'ど', "do"},
      {"ba", U'ば', "ba"},   {"bi", U'び', "bi"},   {"bu", U'ぶ', "bu"},   {"be", U'べ', "be"}, {"bo", U'ぼ', "bo"},
      {"pa", U'ぱ', "pa"},   {"pi", U'ぴ', "pi"},   {"pu", U'ぷ', "pu"},   {"pe", U'ぺ', "pe"}, {"po", U'ぽ', "po"},
      {"ya", U'や', "ya"},   {"yu", U'ゆ', "yu"},   {"yo", U'よ', "yo"},
      {"ra", U'ら', "ra"},   {"ri", U'り', "ri"},   {"ru", U'る', "ru"},   {"re", U'れ', "re"}, {"ro", U'ろ', "ro"},
      {"wa", U'わ', "wa"},   {"wo", U'を', "o"},    {"n", U'ん', "n"},
  }};
  return chart;
}

const std::array<KanaSyllable, 4>& SmallKana() {
  static const std::array<KanaSyllable, 4> small = {{
      {"xa", U'ゃ', "ya"},
      {"xu", U'ゅ', "yu"},
      {"xo", U'ょ', "yo"},
      {"tt", U'っ', ""},
  }};
  return small;
}

bool IsKatakana(char32_t c) { return c >= U'ァ' && c <= U'ヶ'; }

// The two blocks lie 0x60 apart, so カ U+30AB becomes か U+304B. A katakana with no chart hiragana,
// such as ヴ, maps to a character that FindKana does not find, so it returns nullopt.
char32_t ToHiragana(char32_t c) { return IsKatakana(c) ? c - 0x60 : c; }

std::optional<KanaSyllable> FindKana(char32_t c) {
  char32_t h = ToHiragana(c);
  for (const KanaSyllable& k : KanaChart())
    if (k.hiragana == h) return k;
  for (const KanaSyllable& k : SmallKana())
    if (k.hiragana == h) return k;
  return std::nullopt;
}

std::optional<std::string> KanaGlyphCode(char32_t c) {
  std::optional<KanaSyllable> kana = FindKana(c);
  if (!kana) return std::nullopt;
  std::string code(kana->code);
  // The test is on c, not on the hiragana found, so only katakana input gives capitals. The codes
  // hold lowercase letters only, so shifting each by 'A' - 'a' makes capitals: カ gives "KA" padded
  // to three, and small ッ gives "TT".
  if (IsKatakana(c))
    for (char& ch : code) ch = static_cast<char>(ch - 'a' + 'A');
  return PadText(code, 3);
}
