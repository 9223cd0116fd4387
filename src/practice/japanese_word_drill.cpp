#include "practice/japanese_word_drill.h"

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

const DrillHeader header{"Give the Japanese equivalent of the following word or expression from the",
                         "currently chosen pages.",
                         "list of \"problematic\" words.",
                         "Corrections can be made using the Backspace key.  Press Return to finish.",
                         ReviewDrill::japaneseWord};

// Where the drill says that the answer is another word with the meaning shown.
constexpr int otherWordY = 255;

std::string StoredReading() { return programState.currentWord.reading.Text().substr(0, 30); }

void ClearOtherWordLine() {
  SetFillStyle(FillStyle::Empty, programState.graphicBackground);
  FillBar(106, otherWordY, 639, otherWordY + 8);
}

// The typed romaji shown in hiragana, before the verdict.
void ShowTypedHiragana(const std::string& answer) {
  ProgramState& s = programState;
  if (s.convertToHiragana != 'y') return;
  SetFillStyle(FillStyle::Empty, s.graphicBackground);
  FillBar(106, 206, 606, 306);
  ShowHiragana(answer, 106, 206);
}

// The meaning and the answer, matched tolerantly against the reading. In
// review the reading is also compared as kana, and the reading of another
// word with this meaning is asked again at once, without a verdict.
DrillAnswer Ask() {
  ProgramState& s = programState;
  SetGraphicsFont(GraphicsFont::Stroked4);
  WriteTextAt(106, 155, MeaningText(s.currentWord));
  if (s.fromReview) PrepareOtherWordIndex();
  for (bool askedAgain = false;; askedAgain = true) {
    std::string answer = ReadDrillAnswer(20);
    if (askedAgain) ClearOtherWordLine();
    ShowTypedHiragana(answer);
    if (!s.fromReview) {
      const bool right = MatchMeaning(answer, StoredReading());
      return {std::move(answer), right};
    }
    const ReadingVerdict verdict = JudgeReadingInReview(answer, s.currentWord);
    if (verdict != ReadingVerdict::otherWord) return {std::move(answer), verdict == ReadingVerdict::right};
    WriteTextAt(106, otherWordY, "That is another word with this meaning. Type the one asked for.");
    SetFillStyle(FillStyle::Empty, s.graphicBackground);
    FillBar(106, 206, 606, 248);
  }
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
