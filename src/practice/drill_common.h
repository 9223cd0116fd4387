#pragma once
// What the three drills share: the choice of the word to ask, the recording
// of a wrongly answered word, the score report, and the frame of a question.
#include <cstdint>
#include <functional>
#include <string>

#include "review/review.h"

// Picks a record of the problem file (fromProblemFile) or of the page range,
// avoiding recentWords (and empty entries on pages) for up to 20 (problem
// file) or 30 (pages) draws; the last draw is taken in any case. Loads the
// word into currentWord and returns its record number.
int16_t ChooseDrillWord();
// Appends currentWord, the whole record as read, to the problem file that the
// drill holds open; the record is on the disk when this returns.
void RecordProblemWord();
// Leaves graphics mode, shows the score (and reviewLine under it, when not
// empty) and waits for a key. No percentage is shown of no question.
void ShowReport(int16_t attempted, int16_t wrong, const std::string& reviewLine = "");
// The percentage of the report: 100 * correct / attempted, halves rounded up.
int ReportPercentage(int correct, int attempted);

// Draws the eight glyph codes of currentWord, code j (1 to 8) at (left + 36*j, y).
void DrawCurrentWord(int left, int y);
// The learner's answer, typed in the stroked font at (106, 208), at most
// width characters; the 8x8 font is in force afterwards.
std::string ReadDrillAnswer(int width);
// A wrong answer: the beep, the verdict at (106, 255), the stored text in
// the stroked font at (106, 280), and the word to the problem file when
// recording (in review RunDrill records it later, once the verdict stands).
void ShowWrongAnswer(const std::string& verdict, const std::string& shown);

// The three lines above "( No. n )" of a drill's question: the first, the
// source line for pages or for the problem file, and the line on corrections;
// and the drill's number in the history of answers.
struct DrillHeader {
  std::string firstLine;
  std::string pagesLine;
  std::string problemLine;
  std::string correctionsLine;
  ReviewDrill drill;
};

// The learner's answer to a question and whether it is right.
struct DrillAnswer {
  std::string text;
  bool right = false;
};

// A drill's own part of a question: ask shows currentWord, reads and judges
// the answer without showing the verdict; showVerdict then shows it.
struct DrillQuestion {
  std::function<DrillAnswer()> ask;
  std::function<void(const DrillAnswer&)> showVerdict;
};

// A whole drill: graphics mode and, when recording, the problem file; for
// each question the header in the 8x8 font with "( No. n )", the word chosen,
// the drill's own question and verdict, the prompt to quit, the shift of
// recentWords and the key; until a lower-case q. Then the problem file is
// closed and the report shown. In review (fromReview) the words come from the
// history, each answer is in the history on disk before its verdict shows,
// the whole word is shown after the verdict, "!" after a wrong verdict
// counts the answer as right (review_verdict.h), a wrong answer reaches the
// problem file (when recording) only at the key after its verdict, and the
// drill ends by itself when nothing is left to ask today.
void RunDrill(const DrillHeader& header, const DrillQuestion& question);
