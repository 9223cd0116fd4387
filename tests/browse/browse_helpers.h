#pragma once
// Helpers for the tests of the viewers: which fixture glyph stands at a
// place, what text was drawn there, and a front end that keeps a copy of
// the screen each time the program finds a typed-ahead key waiting.
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "control/startup.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/snapshot.h"
#include "platform/front_end.h"
#include "platform/virtual_screen.h"
#include "support/fixture.h"
#include "support/forwarding_front_end.h"

namespace browse_test {

inline bool Lit(const VirtualScreen& s, int x, int y) {
  return s.frame[static_cast<size_t>(y * screenWidth + x)] != s.backgroundColour;
}

// The fixture glyph record drawn with its origin at (x, y), 1 or 2 pixels a
// dot: the fixture patterns are a diagonal and the record number's bits in
// columns 3 to 12 of row 1. -1 when no fixture glyph stands there.
inline int DrawnRecord(const VirtualScreen& s, int x, int y, int scale = 1) {
  for (int i = 1; i <= 16; ++i)
    if (!Lit(s, x + scale * i, y + scale * i)) return -1;
  int record = 0;
  for (int bit = 0; bit < 10; ++bit)
    if (Lit(s, x + scale * (bit + 3), y + scale)) record |= 1 << bit;
  return record;
}

// True when no pixel of the box from (x1, y1) to (x2, y2) is lit.
inline bool Blank(const VirtualScreen& s, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Lit(s, x, y)) return false;
  return true;
}

// The last text drawn at (x, y) since the screen was cleared.
inline std::optional<std::string> TextAt(const VirtualScreen& s, int x, int y) {
  std::optional<std::string> found;
  for (const GraphicsText& t : s.texts)
    if (t.x == x && t.y == y) found = t.text;
  return found;
}

// Record of kanji n in StandardGlyphs: record 0, 71 hiragana, 4 small kana,
// 71 katakana and 5 marks come first.
constexpr int kanjiBase = 151;

// Loads a fixture data set the way start-up does, with the settings the
// viewers use, for a test that calls one screen directly under ScopedHeadless.
inline std::string LoadFixture(const FixtureDataSet& set) {
  std::string name = WriteDataSet(set, MakeTempDirectory());
  programState.dataSetName = name;
  programState.graphicBackground = set.graphicBackground;
  programState.graphicColour = set.graphicColour;
  programState.beepOnError = set.beepOnError;
  LoadDataSet();
  return name;
}

// Forwards to the real front end and keeps the screen as it is each time a
// poll finds a typed-ahead key: what had been drawn when drawing stopped.
class PollRecorder final : public ForwardingFrontEnd {
 public:
  using ForwardingFrontEnd::ForwardingFrontEnd;
  std::optional<uint8_t> PollKey() override {
    std::optional<uint8_t> key = inner.PollKey();
    if (key) atPolls.push_back(Screen());
    return key;
  }

  std::vector<VirtualScreen> atPolls;
};

}  // namespace browse_test
