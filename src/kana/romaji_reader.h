#pragma once
// The tolerant reading of romaji into kana, for judging a typed reading
// against a stored one in review: both are read into kana and the kana
// compared, so that every usual spelling of the same kana counts alike.
// Pure; the strict rules that draw hiragana are romaji_rules.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

// The kana a romaji text stands for, one byte per kana (compare them as
// whole strings; KanaGlyphCodes names them). Reads what ConvertRomaji reads
// and also: the Kunrei and Nihon-shiki spellings (si, ti, tu, hu, zi, zya,
// tya, sya, di, du, dya, wo, ...) as the kana the program's own spellings
// stand for; n as the syllabic n before any consonant but y, before a space
// or an apostrophe and at the end (n' before a vowel or y; nn is a syllabic
// n and then an n that begins a syllable); m before b, p or m as the syllabic
// n; any doubled consonant but n (and tc, cc) as the small tsu; "-" after a
// vowel as that vowel written again (elsewhere the long-vowel bar). Letter
// case, leading and trailing spaces and apostrophes that change nothing are
// ignored; the second o of a long o is read as u as ConvertRomaji reads it.
// Nothing when any part of the text reads as no kana (an empty text too).
std::optional<std::string> ReadRomajiKana(std::string_view romaji);

// The glyph codes of kana read by ReadRomajiKana, one per kana, as the
// hiragana glyphs of the glyph file name them.
std::vector<GlyphCode> KanaGlyphCodes(std::string_view kana);
