#pragma once
// Romaji to hiragana: the rule table that turns a reading into the glyph codes
// of its hiragana, slot by slot. Pure: ShowHiragana draws what this returns.
#include <string_view>
#include <vector>

#include "common/records.h"

struct HiraganaConversion {
  std::vector<GlyphCode> codes;  // one 3-character GlyphCode per slot, in slot order
  bool complete = true;          // false when a position converted by no rule
  int stopPosition = 0;          // 1-based position in the working reading where it stopped (0 when complete)
};

// Converts the first 20 characters of the reading, trailing spaces dropped.
// An empty or all-blank reading converts by no rule at position 1.
HiraganaConversion ConvertRomaji(std::string_view reading);
