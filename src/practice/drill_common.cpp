/*
 * Runs the drills' shared question loop on the program-wide programState. Each round picks a word,
 * lets the drill's DrillQuestion ask and judge it, shows the verdict and waits for a key. When
 * recording, wrong words are appended to the problem file, which RunDrill opens before the first
 * question and closes before the report. recentWords holds the last three records asked, and the
 * choice of word avoids them.
 */
#include "practice/drill_common.h"

#include <cmath>

#include "common/line_input.h"
#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"
#include "practice/problem_file.h"
#include "practice/review_questions.h"
#include "practice/review_verdict.h"
#include "practice/word_history_screen.h"

namespace {

constexpr int problemFileTries = 20;
constexpr int pageTries = 30;

bool IsRecent(int record) {
  for (int16_t recent : programState.recentWords)
    if (recent == record) return true;
  return false;
}

WordRecord ReadWord(RecordFile& file, int record) {
  SeekRecord(file, record);
  WordRecordBytes bytes{};
  ReadRecord(file, bytes);
  return DecodeWordRecord(bytes);
}

}  // namespace

int16_t ChooseDrillWord() {
  ProgramState& s = programState;
  int record = 0;
  int tries = 0;
  if (s.fromProblemFile) {
    do {
      ++tries;
      record = 1 + RandomBelow(s.problemCount);
    } while (IsRecent(record) && tries < problemFileTries);
    s.currentWord = ReadWord(s.problemFile, record);
  } else {
    // Whole pages of 20 slots each, every page of the range alike.
    int slots = (s.pageTo - s.pageFrom + 1) * wordsPerPage;
    // With 20 slots a page, pages 3 to 4 give slots = 40 and first = 41, so records 41 to 80.
    int first = wordsPerPage * s.pageFrom - (wordsPerPage - 1);
    do {
      ++tries;
      record = RandomBelow(slots) + first;
      // Each draw is read into candidateWord so that it can be checked for an empty entry before
      // it is taken.
      s.candidateWord = ReadWord(s.dictionaryFile, record);
    } while ((IsRecent(record) || IsEmptyEntry(s.candidateWord)) && tries < pageTries);
    s.currentWord = s.candidateWord;
  }
  return static_cast<int16_t>(record);
}

void RecordProblemWord() {
  ProgramState& s = programState;
  // Seeking to the record count places the write just past the last record, so the word is
  // appended.
  SeekRecord(s.problemFile, RecordCount(s.problemFile));
  WriteRecord(s.problemFile, EncodeWordRecord(s.currentWord));
  ++s.problemCount;
}

int ReportPercentage(int correct, int attempted) {
  // Adding 0.5 before floor rounds halves up: 1 of 8 gives 12.5, shown as 13, and 2 of 3 gives 67.
  return static_cast<int>(std::floor(100.0 * correct / attempted + 0.5));
}

void ShowReport(int16_t attempted, int16_t wrong, const std::string& reviewLine) {
  int correct = attempted - wrong;
  EnterTextMode();
  WriteLine();
  WriteLine("  REPORT:");
  WriteLine();
  WriteLine("  You attempted " + IntToText(attempted) + " question(s), of which " + IntToText(correct) +
            " was/were correct.");
  // A review drill with nothing to ask asks no question: no share of none.
  if (attempted > 0)
    WriteLine("  That means you got (about) " + IntToText(ReportPercentage(correct, attempted)) + " % right.");
  if (!reviewLine.empty()) WriteLine(reviewLine);
  WriteLine();
  WriteLine("  Press any key to return to the main menu.");
  ReadLastKey();
}

void DrawCurrentWord(int left, int y) {
  // Code j is drawn 36 pixels right of code j - 1, so the first code sits at left + 36.
  for (int j = 1; j <= 8; ++j)
    DrawGlyphLarge(programState.currentWord.codes[static_cast<size_t>(j - 1)].Text(), left + 36 * j, y);
}

std::string ReadDrillAnswer(int width) {
  // The answer is typed in the stroked font, and the 8x8 font returns for the lines drawn after
  // it.
  SetGraphicsFont(GraphicsFont::Stroked4);
  std::string answer;
  ReadLineGraphic(answer, width, 106, 208);
  SetGraphicsFont(GraphicsFont::Bitmap8);
  return answer;
}

void ShowWrongAnswer(const std::string& verdict, const std::string& shown) {
  ErrorBeep();
  WriteTextAt(106, 255, verdict);
  SetGraphicsFont(GraphicsFont::Stroked4);
  WriteTextAt(106, 280, shown);
  SetGraphicsFont(GraphicsFont::Bitmap8);
  // In review the drill records it once the verdict stands (RunDrill).
  if (programState.recordProblems && !programState.fromReview) RecordProblemWord();
}

void RunDrill(const DrillHeader& header, const DrillQuestion& question) {
  ProgramState& s = programState;
  SetGraphicColours();
  // The problem file stays open for the whole drill, so each wrong word is appended without
  // reopening it.
  if (s.recordProblems) OpenProblemFile();
  int16_t attempted = 0;
  int16_t wrong = 0;
  bool more = true;
  while (more) {
    // The question is counted before it is known to exist; the two early breaks take the count
    // back, so the report counts only questions asked.
    ++attempted;
    ClearGraphicsScreen();
    SetGraphicsFont(GraphicsFont::Bitmap8);
    WriteTextAt(20, 20, header.firstLine);
    WriteTextAt(20, 40, s.fromReview        ? ReviewSourceLine(header.firstLine)
                        : s.fromProblemFile ? header.problemLine
                                            : header.pagesLine);
    WriteTextAt(20, 60, header.correctionsLine);
    int16_t record = 0;
    // Set only in review, where it passes the time the question was shown to RecordReviewQuestion.
    LocalTime shown;
    if (s.fromReview) {
      std::optional<int16_t> chosen = ChooseReviewQuestion(header, attempted);
      if (!chosen) {
        --attempted;
        break;
      }
      record = *chosen;
      shown = LocalNow();
    } else {
      WriteTextAt(20, 80, "( No. " + IntToText(attempted) + " )");
      record = ChooseDrillWord();
    }
    const DrillAnswer answer = question.ask();
    // In review the answer reaches the disk before the learner sees it judged.
    if (s.fromReview && !RecordReviewQuestion(header.drill, record, answer, shown)) {
      --attempted;
      break;
    }
    if (!answer.right) ++wrong;
    question.showVerdict(answer);
    bool overrulable = s.fromReview && !answer.right;
    if (s.fromReview) ShowWholeWord();
    if (overrulable) OfferOverrule();
    WriteTextAt(20, 390, "Press q to quit, or any other key to continue.");
    if (s.fromReview) WriteTextAt(20, 410, "Press h to see the history of this word.");
    // Newest first; the oldest of the three drops out.
    s.recentWords = {record, s.recentWords[0], s.recentWords[1]};
    // Keys that act on the verdict in review ("!" once after a wrong one, "h"
    // for the word's history) wait for the next key again; any other key goes on.
    bool overruled = false;
    for (;;) {
      ReadLastKey();
      // The overrule is taken once per question; a second "!" falls through as an ordinary key and
      // goes on to the next question.
      if (overrulable && s.lastKey == overruleKey) {
        overruled = OverruleVerdict();
        overrulable = false;
        continue;
      }
      if (s.fromReview && s.lastKey == 'h') {
        ShowWordHistory(record);
        continue;
      }
      break;
    }
    // An overruled answer no longer counts as wrong in the report.
    if (overruled) --wrong;
    // In review a wrong answer reaches the problem file once its verdict stands.
    if (s.fromReview && !answer.right && !overruled && s.recordProblems) RecordProblemWord();
    more = s.lastKey != 'q';
  }
  if (s.recordProblems) CloseRecordFile(s.problemFile);
  ShowReport(attempted, wrong, s.fromReview ? ReviewReportLine(header.drill) : "");
}
