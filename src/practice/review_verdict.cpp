/*
 * Draws the question's word whole on the verdict screen and handles the overrule of a wrong
 * verdict. OfferOverrule and OverruleVerdict share the line at y 370; OverruleVerdict clears it
 * before writing its outcome over the offer.
 */
#include "practice/review_verdict.h"

#include <optional>
#include <string>

#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "kana/romaji_reader.h"
#include "platform/platform.h"
#include "review/overrule.h"
#include "review/review.h"

namespace {

constexpr int wordLeft = 106;
constexpr int wordY = 322;
constexpr int readingY = 344;
constexpr int smallStep = 19;  // 16-pixel glyphs, 3 pixels apart
constexpr int overruleY = 370;

void ClearOverruleLine() {
  SetFillStyle(FillStyle::Empty, programState.graphicBackground);
  // The bar spans the full width and nine pixel rows, one line of the 8x8 font.
  FillBar(0, overruleY, 639, overruleY + 8);
}

}  // namespace

void ShowWholeWord() {
  const WordRecord& word = programState.currentWord;
  int x = wordLeft;
  for (const auto& code : word.codes) {
    // Unused places of the word are left out, not drawn as the fall-back glyph.
    if (code.Text() != "   ") DrawGlyphSmall(code.Text(), x, wordY);
    x += smallStep;
  }
  // The meaning starts past eight glyph places and a gap: 106 + 8 * 19 + 14 = 272. The + 4 centres
  // the 8-pixel text on the 16-pixel glyphs.
  WriteTextAt(wordLeft + 8 * smallStep + 14, wordY + 4, MeaningText(word));
  const std::string reading = word.reading.Text();
  std::optional<std::string> kana;
  if (programState.convertToHiragana == 'y') kana = ReadRomajiKana(reading);
  if (!kana) {
    const std::string romaji = WithoutPadding(reading);
    if (!romaji.empty()) WriteTextAt(wordLeft, readingY + 4, romaji);
    return;
  }
  x = wordLeft;
  for (const GlyphCode& code : KanaGlyphCodes(*kana)) {
    DrawGlyphSmall(code, x, readingY);
    x += smallStep;
  }
}

void OfferOverrule() { WriteTextAt(20, overruleY, "Press ! if you were right after all."); }

bool OverruleVerdict() {
  ClearOverruleLine();
  try {
    // A false result means the history kept the verdict.
    if (OverruleLastAnswer()) {
      WriteTextAt(20, overruleY, "Counted as right.");
      return true;
    }
    WriteTextAt(20, overruleY, "This answer can no longer be changed.");
  } catch (const HistoryError& error) {
    WriteTextAt(20, overruleY, error.what());
  }
  return false;
}
