#include "practice/meaning_drill.h"

#include <string>
#include <utility>

#include "common/line_input.h"
#include "common/program_state.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"
#include "practice/drill_common.h"
#include "practice/match_meaning.h"
#include "practice/review_judging.h"

namespace {

const DrillHeader header{"Give the English equivalent of the following word or expression from the",
                         "currently chosen pages.",
                         "list of \"problematic\" words.",
                         "Corrections can be made using the Backspace key. Press Return to finish.",
                         ReviewDrill::meaning};

// The word and the answer, matched tolerantly against the meaning (in
// review, leading spaces do not count either).
DrillAnswer Ask() {
  DrawCurrentWord(70, 155);
  std::string answer = ReadDrillAnswer(30);
  const std::string meaning = MeaningText(programState.currentWord);
  const bool right =
      programState.fromReview ? MeaningMatchesInReview(answer, meaning) : MatchMeaning(answer, meaning);
  return {std::move(answer), right};
}

void ShowVerdict(const DrillAnswer& answer) {
  ProgramState& s = programState;
  const std::string meaning = MeaningText(s.currentWord);
  const std::string reading = s.currentWord.reading.Text();
  if (answer.right) {
    WriteTextAt(106, 255, "is correct.");
    // A tolerant match: show the whole meaning unless exactly that was typed.
    if (PadText(answer.text, 30) != meaning) WriteTextAt(200, 255, "In full:  " + meaning);
    SetGraphicsFont(GraphicsFont::Stroked4);
    // Unlike the other two drills, any setting but 'n' shows hiragana.
    if (s.convertToHiragana == 'n') {
      WriteTextAt(106, 280, "= " + reading);
    } else {
      WriteTextAt(106, 280, "= ");
      ShowHiragana(reading, 146, 281);
    }
    SetGraphicsFont(GraphicsFont::Bitmap8);
    return;
  }
  ShowWrongAnswer("is (probably) wrong. The meaning is", PadText(meaning, 30));
}

}  // namespace

void MeaningDrill() { RunDrill(header, {Ask, ShowVerdict}); }
