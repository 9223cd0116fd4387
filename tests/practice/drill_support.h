#pragma once
// Helpers for the tests of the practice screens: small data sets, key scripts
// whose positions name the screens, and checks of graphics texts and glyphs.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/records.h"
#include "glyphs/glyph_hex.h"
#include "platform/virtual_screen.h"
#include "support/fixture.h"

// Fixture colours (FixtureDataSet defaults).
constexpr int fixtureBackground = 1;
constexpr int fixtureColour = 15;

// A key script; Mark() is the index of the next key, which is also the index
// of the screen shown while the program waits for it.
struct KeyScript {
  std::string text;
  KeyScript& operator<<(const std::string& keys) {
    text += keys;
    return *this;
  }
  size_t Mark() const { return text.size(); }
};

inline FixtureWord Taberu() { return {{"ta", "be", "ru", "", "", "", "", ""}, "taberu", "to eat, to drink"}; }

// A data set whose first page holds the same word in all its 20 slots, so
// that every question asks it whatever the random draws.
inline FixtureDataSet SameWordSet(const FixtureWord& word, char convert) {
  FixtureDataSet set;
  set.convertToHiragana = convert;
  for (int n = 0; n < 20; ++n) set.words.push_back(word);
  return set;
}

inline bool HasText(const VirtualScreen& s, int x, int y, GraphicsFont font, const std::string& text) {
  for (const GraphicsText& t : s.texts)
    if (t.x == x && t.y == y && t.font == font && t.text == text) return true;
  return false;
}

// The texts drawn at this point, in drawing order.
inline std::vector<std::string> TextsAt(const VirtualScreen& s, int x, int y) {
  std::vector<std::string> found;
  for (const GraphicsText& t : s.texts)
    if (t.x == x && t.y == y) found.push_back(t.text);
  return found;
}

inline GlyphBitmap FixtureBitmap(const std::vector<FixtureGlyph>& glyphs, const std::string& code) {
  size_t slot = 0;
  if (code != "   ")
    for (size_t i = 1; i < glyphs.size(); ++i)
      if (PadText(glyphs[i].code, 3) == code) {
        slot = i;
        break;
      }
  return DecodeGlyphHex(glyphs[slot].hexDigits);
}

// True when the 32x32 square of a large glyph drawn at (x, y) shows exactly
// the glyph of this code: its dots in the colour, the rest in the background.
// Only dot rows 1 to lastRow are compared (a text may be written over the rest).
inline bool LargeGlyphAt(const VirtualScreen& s, const std::vector<FixtureGlyph>& glyphs, const std::string& code,
                         int x, int y, int lastRow = 16) {
  const int colour = fixtureColour, background = fixtureBackground;
  GlyphBitmap b = FixtureBitmap(glyphs, PadText(code, 3));
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= lastRow; ++r)
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy) {
          int px = x + 2 * c + dx, py = y + 2 * r + dy;
          int want = b.At(c, r) ? colour : background;
          if (s.frame[static_cast<size_t>(py * screenWidth + px)] != want) return false;
        }
  return true;
}

// The number of pixels in the rectangle that are not the background.
inline int InkIn(const VirtualScreen& s, int x1, int y1, int x2, int y2, int background = fixtureBackground) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (s.frame[static_cast<size_t>(y * screenWidth + x)] != background) ++n;
  return n;
}
