/*
 * Shows a new review word in full before it is first asked, waits for a key, then clears the
 * screen and draws the drill's header again. The header is redrawn from the DrillHeader and source
 * line the caller passes, so they should be the same ones the drill showed.
 */
#include "practice/review_introduction.h"

#include "common/line_input.h"
#include "common/program_state.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"

namespace {

void DrawHeader(const DrillHeader& header, const std::string& sourceLine) {
  SetGraphicsFont(GraphicsFont::Bitmap8);
  WriteTextAt(20, 20, header.firstLine);
  WriteTextAt(20, 40, sourceLine);
  WriteTextAt(20, 60, header.correctionsLine);
}

}  // namespace

void ShowIntroduction(const DrillHeader& header, const std::string& sourceLine) {
  const WordRecord& word = programState.currentWord;
  WriteTextAt(20, 80, "A new word to learn. It is asked soon.");
  DrawCurrentWord(70, 155);
  ShowHiragana(word.reading.Text(), 106, 206);
  SetGraphicsFont(GraphicsFont::Stroked4);
  // The reading and meaning are shown without their padding, unlike the drills' verdict lines.
  WriteTextAt(106, 255, WithoutPadding(word.reading.Text()));
  WriteTextAt(106, 300, "= " + WithoutPadding(MeaningText(word)));
  SetGraphicsFont(GraphicsFont::Bitmap8);
  WriteTextAt(20, 390, "Press any key when you have learnt it.");
  ReadLastKey();
  // The whole graphics screen is cleared, which is why the header must be drawn again.
  ClearGraphicsScreen();
  DrawHeader(header, sourceLine);
}
