#include "practice/japanese_word_drill.h"

#include <string>
#include <utility>

#include "common/line_input.h"
#include "common/program_state.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"
#include "practice/drill_common.h"
#include "practice/match_meaning.h"

namespace {

const DrillHeader header{"Give the Japanese equivalent of the following word or expression from the",
                         "currently chosen pages.",
                         "list of \"problematic\" words.",
                         "Corrections can be made using the Backspace key.  Press Return to finish.",
                         ReviewDrill::japaneseWord};

std::string StoredReading() { return programState.currentWord.reading.Text().substr(0, 30); }

// The meaning and the answer, matched tolerantly against the reading.
DrillAnswer Ask() {
  ProgramState& s = programState;
  SetGraphicsFont(GraphicsFont::Stroked4);
  WriteTextAt(106, 155, MeaningText(s.currentWord));
  std::string answer = ReadDrillAnswer(20);
  // The learner sees what was typed in hiragana, before the verdict.
  if (s.convertToHiragana == 'y') {
    SetFillStyle(FillStyle::Empty, s.graphicBackground);
    FillBar(106, 206, 606, 306);
    ShowHiragana(answer, 106, 206);
  }
  const bool right = MatchMeaning(answer, StoredReading());
  return {std::move(answer), right};
}

void ShowVerdict(const DrillAnswer& answer) {
  if (answer.right) {
    WriteTextAt(106, 255, "is correct.");
    SetGraphicsFont(GraphicsFont::Stroked4);
    WriteTextAt(106, 280, "=");
    SetGraphicsFont(GraphicsFont::Bitmap8);
    DrawCurrentWord(110, 280);
    return;
  }
  ShowWrongAnswer("is (probably) wrong. The word/expression is", StoredReading());
}

}  // namespace

void JapaneseWordDrill() { RunDrill(header, {Ask, ShowVerdict}); }
