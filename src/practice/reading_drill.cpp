#include "practice/reading_drill.h"

#include <string>
#include <utility>

#include "common/line_input.h"
#include "common/program_state.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"
#include "practice/drill_common.h"
#include "practice/review_judging.h"

namespace {

const DrillHeader header{"Type in roomaji the reading of the following Japanese word or expression",
                         "from the currently chosen pages.",
                         "from the list of \"problematic\" words.",
                         "Corrections can be made using the Backspace key. Press Return to finish.",
                         ReviewDrill::reading};

// The word and the answer. Trailing spaces of the answer do not count; case
// and leading spaces do. In review the answer is also right when it reads
// as the same kana as the reading.
DrillAnswer Ask() {
  DrawCurrentWord(70, 155);
  std::string answer = ReadDrillAnswer(20);
  const std::string reading = programState.currentWord.reading.Text();
  bool right = PadText(answer, 20) == reading;
  if (!right && programState.fromReview) right = ReadingMatchesAsKana(answer, reading);
  return {std::move(answer), right};
}

void ShowVerdict(const DrillAnswer& answer) {
  ProgramState& s = programState;
  const std::string reading = s.currentWord.reading.Text();
  if (answer.right) {
    if (s.convertToHiragana == 'y') {
      SetFillStyle(FillStyle::Empty, s.graphicBackground);
      FillBar(106, 206, 606, 306);
      ShowHiragana(reading, 106, 206);
    }
    WriteTextAt(106, 255, "is correct.");
    SetGraphicsFont(GraphicsFont::Stroked4);
    WriteTextAt(106, 280, "= " + MeaningText(s.currentWord));
    SetGraphicsFont(GraphicsFont::Bitmap8);
    return;
  }
  ShowWrongAnswer("is wrong. The correct reading is", reading);
}

}  // namespace

void ReadingDrill() { RunDrill(header, {Ask, ShowVerdict}); }
