#include "browse/kana_kanji.h"

#include <string>

#include "common/line_input.h"
#include "common/number_rule.h"
#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"

namespace {

constexpr int kanaCount = 71;
constexpr int katakanaOffset = 75;  // katakana j is record j + 75
constexpr int kanjiPerScreen = 80;
constexpr int firstKanjiScreen = 3;

// The highest kanji number: the code of the last glyph record loaded, read
// as a number; 0 when it is not one (a glyph file ending in a kana).
int HighestKanji() {
  const ProgramState& s = programState;
  if (s.highestGlyph < 0 || static_cast<size_t>(s.highestGlyph) >= s.glyphTable.size()) return 0;
  std::string code = s.glyphTable[static_cast<size_t>(s.highestGlyph)].code.Text();
  while (!code.empty() && code.back() == ' ') code.pop_back();
  std::optional<int16_t> number = ConvertTypedNumber(code);
  return number ? *number : 0;
}

// The cell of the kana grid (numbered from 1, ten to a row) of kana j: the
// chart leaves the gaps of the syllables the language does not have.
int KanaCell(int j) {
  if (j <= 5) return j;
  if (j <= 40) return j + 5;
  if (j <= 50) return j + 10;
  if (j <= 60) return j + 15;
  switch (j) {
    case 61: return 81;
    case 62: return 83;
    case 63: return 85;
    case 69: return 101;
    case 70: return 105;
    case 71: return 111;
    default: return j + 27;  // 64 to 68
  }
}

void WriteFooter(int screen, int lastScreen) {
  if (screen == lastScreen) {
    WriteTextAt(408, 455, "Press p(revious) or q(uit).");
  } else if (screen == 1) {
    WriteTextAt(440, 455, "Press n(ext) or q(uit).");
  } else {
    WriteTextAt(344, 455, "Press n(ext), p(revious) or q(uit).");
  }
}

// Kana are taken by record number, not by code. A record above the last one
// loaded is drawn as record 0, so nothing outside the loaded table is read.
void DrawKanaChart(int screen) {
  WriteTextAt(20, 20, screen == 1 ? "HIRAGANA:" : "KATAKANA:");
  for (int j = 1; j <= kanaCount; ++j) {
    int record = screen == 1 ? j : j + katakanaOffset;
    if (record > programState.highestGlyph) record = 0;
    int cell = KanaCell(j);
    DrawSlotSmall(record, 20 + 64 * ((cell - 1) % 10), 45 + 35 * ((cell - 1) / 10));
    if (KeyWaiting()) return;
  }
}

std::string RightAligned(int value, size_t width) {
  std::string text = IntToText(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The kanji code of a number: its first three digits, padded with blanks.
std::string KanjiCode(int number) { return PadText(IntToText(number).substr(0, 3), 3); }

void DrawKanjiScreen(int screen) {
  WriteTextAt(20, 20, "KANJI:");
  for (int m = 1; m <= 9; ++m) WriteTextAt(92 + 56 * (m - 1), 20, IntToText(m));
  WriteTextAt(591, 20, "10");
  int before = (screen - firstKanjiScreen) * kanjiPerScreen;
  // Each row number is the number before the row's first kanji, so a kanji's
  // number is its row number plus its column number.
  for (int k = 0; k <= 7; ++k) WriteTextAt(20, 59 + 50 * k, RightAligned(before + 10 * k, 3));
  bool large = programState.lastKey == 'N' || programState.lastKey == 'P';
  for (int j = 1; j <= kanjiPerScreen; ++j) {
    int row = (j - 1) / 10;
    int col = (j - 1) % 10;
    std::string code = KanjiCode(before + j);
    if (large) {
      DrawGlyphLarge(code, 78 + 56 * col, 45 + 50 * row);
    } else {
      DrawGlyphSmall(code, 86 + 56 * col, 53 + 50 * row);
    }
    if (KeyWaiting()) return;
  }
}

}  // namespace

void ShowKanaAndKanji() {
  SetGraphicColours();
  int lastScreen = (HighestKanji() - 1) / kanjiPerScreen + firstKanjiScreen;  // truncated toward zero
  int screen = 1;
  for (;;) {
    ClearGraphicsScreen();
    WriteFooter(screen, lastScreen);
    if (screen < firstKanjiScreen) {
      DrawKanaChart(screen);
    } else {
      DrawKanjiScreen(screen);
    }
    char key = ReadLastKey();
    if (key == 'q') break;
    if (key == 'n' || key == 'N') {
      if (++screen > lastScreen) {
        --screen;
        ErrorBeep();
      }
    } else if (key == 'p' || key == 'P') {
      if (--screen == 0) {
        screen = 1;
        ErrorBeep();
      }
    }
  }
  EnterTextMode();
}
