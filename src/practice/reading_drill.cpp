#include "practice/reading_drill.h"

#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"
#include "practice/drill_common.h"

namespace {

const DrillHeader header{"Type in roomaji the reading of the following Japanese word or expression",
                         "from the currently chosen pages.",
                         "from the list of \"problematic\" words.",
                         "Corrections can be made using the Backspace key. Press Return to finish."};

// One question after the header: the word, the answer, the verdict.
bool AskAndJudge() {
  ProgramState& s = programState;
  DrawCurrentWord(70, 155);
  const std::string answer = ReadDrillAnswer(20);
  // Trailing spaces of the answer do not count; case and leading spaces do.
  const std::string reading = s.currentWord.reading.Text();
  if (PadText(answer, 20) == reading) {
    if (s.convertToHiragana == 'y') {
      SetFillStyle(FillStyle::Empty, s.graphicBackground);
      FillBar(106, 206, 606, 306);
      ShowHiragana(reading, 106, 206);
    }
    WriteTextAt(106, 255, "is correct.");
    SetGraphicsFont(GraphicsFont::Stroked4);
    WriteTextAt(106, 280, "= " + MeaningText(s.currentWord));
    SetGraphicsFont(GraphicsFont::Bitmap8);
    return true;
  }
  ShowWrongAnswer("is wrong. The correct reading is", reading);
  return false;
}

}  // namespace

void ReadingDrill() { RunDrill(header, AskAndJudge); }
