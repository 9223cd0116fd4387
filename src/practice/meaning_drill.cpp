#include "practice/meaning_drill.h"

#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"
#include "practice/drill_common.h"
#include "practice/match_meaning.h"

namespace {

const DrillHeader header{"Give the English equivalent of the following word or expression from the",
                         "currently chosen pages.",
                         "list of \"problematic\" words.",
                         "Corrections can be made using the Backspace key. Press Return to finish."};

// One question after the header: the word, the answer, the verdict.
bool AskAndJudge() {
  ProgramState& s = programState;
  DrawCurrentWord(70, 155);
  const std::string answer = ReadDrillAnswer(30);
  const std::string meaning = MeaningText(s.currentWord);
  const std::string reading = s.currentWord.reading.Text();
  if (MatchMeaning(answer, meaning)) {
    WriteTextAt(106, 255, "is correct.");
    // A tolerant match: show the whole meaning unless exactly that was typed.
    if (PadText(answer, 30) != meaning) WriteTextAt(200, 255, "In full:  " + meaning);
    SetGraphicsFont(GraphicsFont::Stroked4);
    // Unlike the other two drills, any setting but 'n' shows hiragana.
    if (s.convertToHiragana == 'n') {
      WriteTextAt(106, 280, "= " + reading);
    } else {
      WriteTextAt(106, 280, "= ");
      ShowHiragana(reading, 146, 281);
    }
    SetGraphicsFont(GraphicsFont::Bitmap8);
    return true;
  }
  ShowWrongAnswer("is (probably) wrong. The meaning is", PadText(meaning, 30));
  return false;
}

}  // namespace

void MeaningDrill() { RunDrill(header, AskAndJudge); }
