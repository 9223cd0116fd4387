/*
 * Turns kana into romaji one syllable at a time from the kana chart. A syllabic n and a small tsu
 * are held as pending flags until the next syllable shows how they are spelled. A small ya, yu or
 * yo is built onto the i-row syllable before it. ExpectedHiraganaCodes gives the glyph codes that
 * a reading should convert to, writing the bar as the vowel it lengthens. ReadingConvertsBack runs
 * ConvertRomaji on the romaji and compares its codes with those expected codes.
 */
#include "romanizer.h"

#include "kana/romaji_rules.h"
#include "kana_chart.h"

namespace {

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The romaji that a syllabic n takes before a syllable beginning with this letter.
std::string_view SyllabicN(char next) {
  // Example: in しんぶん the first ん is still pending when ぶ (bu) comes, so it is written m, giving
  // shimbun once the final ん adds its n at the end.
  if (next == 'b' || next == 'p') return "m";
  if (std::string_view("kgszjtdcnhmr").find(next) != std::string_view::npos) return "n";
  // Before a vowel, y, w or any letter not listed, the n takes an apostrophe so that it cannot
  // join the next syllable.
  return "n'";
}

}  // namespace

std::optional<std::string> RomanizeKana(std::u32string_view kana, bool finalUIsVerbEnding) {
  std::string out;
  // Cleared after a bar, a small ya, yu or yo, and ん, so a small ya, yu or yo that follows any of
  // these is refused.
  std::string_view lastSyllable;  // romaji of the last chart syllable, for small ya, yu, yo
  bool pendingN = false;
  bool pendingTsu = false;
  for (size_t i = 0; i < kana.size(); ++i) {
    char32_t c = ToHiragana(kana[i]);
    if (c == longVowelBar) {
      // Example: コーヒー gives ko, then the bar doubles the o to koo, then hi, then the bar gives
      // koohii. A bar right after ん or っ is refused.
      if (pendingN || pendingTsu || out.empty() || !IsVowel(out.back())) return std::nullopt;
      out += out.back();
      lastSyllable = {};
      continue;
    }
    std::optional<KanaSyllable> syllable = FindKana(c);
    if (!syllable) return std::nullopt;
    if (c == U'っ') {
      if (pendingTsu || pendingN) return std::nullopt;
      pendingTsu = true;
      continue;
    }
    if (c == U'ゃ' || c == U'ゅ' || c == U'ょ') {
      static constexpr std::string_view iRow[] = {"ki", "gi", "shi", "ji", "chi", "ni", "hi", "bi", "pi", "mi", "ri"};
      bool afterIRow = false;
      for (std::string_view s : iRow) afterIRow = afterIRow || lastSyllable == s;
      if (!afterIRow) return std::nullopt;
      // Example: for きょ, ki loses its i, gains a y and the small kana's last letter, giving kyo;
      // for しょ the output already ends in sh, so no y is added and it gives sho.
      out.pop_back();  // the i
      if (!EndsWith(out, "sh") && !EndsWith(out, "ch") && !EndsWith(out, "j")) out += 'y';
      out += syllable->romaji.back();
      lastSyllable = {};
      continue;
    }
    if (c == U'ん') {
      if (pendingN || pendingTsu) return std::nullopt;
      pendingN = true;
      lastSyllable = {};
      continue;
    }
    // A u after an o lengthens it (tookyoo), unless it is a verb's own ending.
    bool last = i + 1 == kana.size();
    // Example: とう gives too, but おもう with finalUIsVerbEnding keeps its last u as omou. There is no
    // lengthening right after ん or っ, since those syllables have not yet been written out.
    bool longO = c == U'う' && !out.empty() && out.back() == 'o' && !pendingN && !pendingTsu &&
                 !(last && finalUIsVerbEnding);
    std::string_view romaji = longO ? std::string_view("o") : syllable->romaji;
    if (pendingN) out += SyllabicN(romaji[0]);
    if (pendingTsu) {
      if (IsVowel(romaji[0])) return std::nullopt;
      // Example: っか gives kka, and っち gives tchi rather than cchi.
      out += romaji.rfind("ch", 0) == 0 ? 't' : romaji[0];
    }
    pendingN = pendingTsu = false;
    out += romaji;
    lastSyllable = syllable->romaji;
  }
  // A small tsu with nothing after it has no spelling, so the whole reading fails.
  if (pendingTsu) return std::nullopt;
  if (pendingN) out += 'n';
  return out;
}

std::optional<std::vector<GlyphCode>> ExpectedHiraganaCodes(std::u32string_view kana) {
  std::vector<GlyphCode> codes;
  char vowel = 0;  // the vowel of the last syllable, for a bar after it
  for (char32_t k : kana) {
    char32_t c = ToHiragana(k);
    if (c == longVowelBar) {
      if (vowel == 0) return std::nullopt;
      // A bar after an o-row syllable becomes u, and any other bar repeats the last vowel; the
      // letter is padded with PadText to width 3.
      codes.push_back(PadText(std::string(1, vowel == 'o' ? 'u' : vowel), 3));
      continue;
    }
    std::optional<std::string> code = KanaGlyphCode(c);
    if (!code) return std::nullopt;
    codes.push_back(*code);
    std::string_view romaji = FindKana(c)->romaji;
    // After ん, っ or a kana with empty romaji, vowel is reset so that a bar which follows is
    // refused.
    vowel = c == U'ん' || c == U'っ' || romaji.empty() ? 0 : romaji.back();
  }
  return codes;
}

bool ReadingConvertsBack(std::string_view romaji, std::u32string_view kana) {
  std::optional<std::vector<GlyphCode>> expected = ExpectedHiraganaCodes(kana);
  if (!expected) return false;
  HiraganaConversion conversion = ConvertRomaji(romaji);
  // The conversion has to be complete and its codes equal to the expected ones, so a conversion
  // that stops part way fails.
  return conversion.complete && conversion.codes == *expected;
}
