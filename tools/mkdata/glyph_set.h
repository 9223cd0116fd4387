#pragma once
// The records of the glyph file to be written: which character each record
// draws and under which GlyphCode, and the code of every character a word
// may be written with.
#include <map>
#include <string>
#include <vector>

#include "common/records.h"

struct GlyphPlan {
  GlyphCode code;
  char32_t character = 0;  // 0: the empty glyph of record 0
};

struct GlyphSet {
  std::vector<GlyphPlan> records;
  std::map<char32_t, GlyphCode> codeOf;  // kana, small kana, the bar and the kanji
  int kanjiCount = 0;
};

// The most kanji that fit: the program reads at most 922 glyph records.
constexpr int maxGlyphRecords = 922;
constexpr int glyphRecordsBeforeKanji = 152;
constexpr int maxKanji = maxGlyphRecords - glyphRecordsBeforeKanji;

// Record 0 empty; 1-71 hiragana; 72-75 small hiragana; 76-146 katakana;
// 147-150 small katakana; 151 the long-vowel bar; then kanji 1 to K, so that
// the last record is kanji K; at most `most` kanji. A plan of more than 999
// kanji has codes longer than a glyph file holds: it serves to choose words
// only, never to write a file.
GlyphSet PlanGlyphs(const std::vector<char32_t>& kanji, size_t most = maxKanji);

// The number of a kanji's code, or 0 when the code is not a kanji's.
int KanjiNumber(const GlyphCode& code);
