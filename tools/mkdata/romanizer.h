#pragma once
// Kana readings in the program's romaji, and the check that the romaji rules
// turn such a reading back into the word's own kana.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

// The reading as a learner types it: long vowels doubled (tookyoo, koohii,
// the bar as the doubled vowel), m before b and p (shimbun), n' where n alone
// would not convert (kin'en, den'wa), doubled consonants for small tsu
// (zasshi, matcha). A final u that is a verb's ending stays u (omou) when
// finalUIsVerbEnding. Nothing when a kana has no romaji (small vowels, vu,
// small tsu at the end or before a vowel, a bar with no vowel before it).
std::optional<std::string> RomanizeKana(std::u32string_view kana, bool finalUIsVerbEnding = false);

// The hiragana codes that the conversion should give for the word's kana:
// katakana as hiragana, the bar as the vowel it lengthens, an o-row one as u.
std::optional<std::vector<GlyphCode>> ExpectedHiraganaCodes(std::u32string_view kana);

// True when ConvertRomaji turns the romaji completely into the expected codes.
bool ReadingConvertsBack(std::string_view romaji, std::u32string_view kana);
