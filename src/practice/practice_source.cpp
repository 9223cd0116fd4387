/*
 * Lets the user pick where the drills take words from (a page range, the problem file or review)
 * and restores that choice at start-up. The choice lives in two programState flags,
 * fromProblemFile and fromReview, and no menu choice turns both on. Leaving review for pages or
 * the problem file writes the new source into the history's meta table under "source", so
 * RestorePracticeSource can turn review on again on the next run. A failing history arrives as
 * HistoryError and is shown under the menu without ending the menu loop.
 */
#include "practice/practice_source.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "common/line_input.h"
#include "common/menu_lines.h"
#include "common/number_rule.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "practice/problem_file.h"
#include "practice/review_settings_screen.h"
#include "review/review.h"

namespace {

// Column of the "x" that marks the source in use, on the same row as that source's menu entry.
constexpr int markColumn = 56;
// The source in use as the history's meta table keeps it.
const char* const sourceKey = "source";

void WriteExplanation() {
  ClearWindow();
  WriteLine();
  WriteLine("  The program arranges words and expressions in pages of 20 lines each, and the");
  WriteLine("  range of pages from which to practise words must be selected.");
  WriteLine("  If the page range has been altered during a session, the choice is offered at");
  WriteLine("  the end to write the new range to disk as the start-up default.");
  WriteLine("  If the program was set  to record the words and expressions  whose reading or");
  WriteLine("  English  or  Japanese equivalent was not given correctly, then the  user  can");
  WriteLine("  choose to practise these instead.");
  WriteLine("  Review, the fourth source, asks the words that are due, then new words.");
  WriteLine();
  WriteChoiceInstructions();
}

void WriteSourceMenu() {
  const ProgramState& s = programState;
  ClearWindow();
  WriteLine();
  WriteLine("  1)   Alter the range of pages                        " + IntToText(s.pageFrom) + " to " +
            IntToText(s.pageTo));
  WriteLine();
  WriteLine("  2)   Practise and show words from those pages");
  WriteLine();
  WriteLine("  3)   Concentrate on the \"problem\" words");
  WriteLine();
  WriteLine("  4)   Review the words that are due");
  WriteLine("  5)   Review settings");
  WriteLine("  9)   Quit");
  // Rows count from the window top: option 2 is on row 4, option 3 on row 6 and option 4 on row 8.
  // Review is tested first, and pages are marked when neither flag is on.
  MoveCursor(markColumn, s.fromReview ? 8 : s.fromProblemFile ? 6 : 4);
  WriteLine("x");
}

// The range is stored only when both entries convert to numbers and pass ValidPageRange. A
// half-typed or invalid range leaves pageFrom and pageTo as they were.
void EnterPageRange() {
  ProgramState& s = programState;
  WriteLine("  Enter the new page range:  from page");
  std::string fromEntry;
  ReadLineText(fromEntry, 2, 41, 11);
  MoveCursor(45, 11);
  WriteLine("to page");
  std::string toEntry;
  ReadLineText(toEntry, 2, 54, 11);
  std::optional<int16_t> from = ConvertTypedNumber(fromEntry);
  std::optional<int16_t> to = ConvertTypedNumber(toEntry);
  if (from && to && ValidPageRange(*from, *to, s.wordCount)) {
    s.pageFrom = *from;
    s.pageTo = *to;
    return;
  }
  ErrorBeep();
  WriteLine();
  WriteLine("       This is not a valid range.  Press any key to continue.");
  ReadLastKey();
}

// A failure of the history: its line under the menu, then a key.
void ShowHistoryError(const HistoryError& error) {
  ErrorBeep();
  // Rows of 73 characters plus the seven-space indent fill the 80-column screen.
  for (const std::string& row : HistoryLineRows(error.what(), 73)) WriteLine("       " + row);
  WriteLine("       Press any key to continue.");
  ReadLastKey();
}

// What the opening of the history has to tell (cards rebuilt), then a key.
void ShowHistoryNotice(const char* indent) {
  std::optional<std::string> notice = TakeHistoryNotice();
  if (!notice) return;
  WriteLine();
  // The row width is what is left of 80 columns after the indent, so the two-space indent at
  // start-up and the seven-space one under the menu both wrap at the screen edge.
  for (const std::string& row : HistoryLineRows(*notice, 80 - std::strlen(indent))) WriteLine(indent + row);
  WriteLine(std::string(indent) + "Press any key to continue.");
  ReadLastKey();
}

// Keeps the source in use in an open history, for the next start.
void NoteSourceInHistory(const char* source) {
  // With no open history there is nowhere to keep the source. A failed write is only shown, and
  // the caller still switches source.
  if (!HistoryOpen()) return;
  try {
    WriteHistoryMeta(sourceKey, source);
  } catch (const HistoryError& error) {
    ShowHistoryError(error);
  }
}

// Review: the history is opened (made on first use) and names review as the
// source in use; recording of problem words keeps its setting.
void ChooseReview() {
  ProgramState& s = programState;
  try {
    // An open history is reused. A failure at any of the three steps returns before the flags
    // change, so the previous source stays in use.
    if (!HistoryOpen()) OpenHistory(s.dataSetName);
    ShowHistoryNotice("       ");
    WriteHistoryMeta(sourceKey, "review");
  } catch (const HistoryError& error) {
    ShowHistoryError(error);
    return;
  }
  s.fromProblemFile = false;
  s.fromReview = true;
}

void ChooseProblemFile() {
  ProgramState& s = programState;
  // A drill must never append to the file that it draws from.
  s.recordProblems = false;
  OpenProblemFile();
  // Record 0 is left aside, so ending up at the end of the file here means the file holds no word
  // records.
  SeekRecord(s.problemFile, 1);
  if (AtEndOfFile(s.problemFile)) {
    s.fromProblemFile = false;
    WriteLine();
    WriteLine("       The file of problem words is empty.  Press any key to continue.");
    ErrorBeep();
    ReadLastKey();
    CloseRecordFile(s.problemFile);
  } else {
    s.fromProblemFile = true;  // the file stays open while the drills draw from it
    // RestorePracticeSource checks the kept source only for "review", so it needs overwriting only
    // when review was the source.
    if (s.fromReview) NoteSourceInHistory("problems");
    s.fromReview = false;
  }
}

}  // namespace

// Example with 20 words per page and 41 words: page 3 starts at word 41 (20*2+1), so to = 3
// passes, while to = 4 fails because 61 > 41.
bool ValidPageRange(int from, int to, int wordCount) {
  // to <= (wordCount - 1) / 20 + 1 taken exactly, without truncation.
  return from >= 1 && from <= to && wordsPerPage * (to - 1) + 1 <= wordCount;
}

void ChoosePracticeSource() {
  ProgramState& s = programState;
  WriteExplanation();
  // Rows 1 to 12 keep the explanation. The menu and its messages go in the window below it.
  SetTextWindow(1, 13, 80, 25);
  for (;;) {
    WriteSourceMenu();
    ReadLastKey();
    // Messages of the chosen action start at row 11 of the window, under the Quit line.
    MoveCursor(1, 11);
    switch (s.lastKey) {
      case '1':
      case 'a':
        EnterPageRange();
        break;
      case '2':
      case 'p':
        s.fromProblemFile = false;
        // Only leaving review needs the history rewritten. Leaving the problem file keeps whatever
        // source the history holds.
        if (s.fromReview) NoteSourceInHistory("pages");
        s.fromReview = false;
        break;
      case '3':
      case 'c':
        ChooseProblemFile();
        break;
      case '4':
      case 'r':
        ChooseReview();
        break;
      case '5':
      case 's':
        ChangeReviewSettings();
        // After the settings screen, the explanation and the lower window are set up again before
        // the menu is redrawn.
        WriteExplanation();
        SetTextWindow(1, 13, 80, 25);
        break;
      case '9':
      case 'q':
        SetTextWindow(1, 1, 80, 25);
        return;
      default:
        ErrorBeep();
        break;
    }
  }
}

// Never makes a history. Without one, fromReview keeps its value and the problem file is not
// reopened here, whatever source was used before.
void RestorePracticeSource() {
  ProgramState& s = programState;
  if (!HistoryExists(s.dataSetName)) return;
  try {
    OpenHistory(s.dataSetName);
    // Any kept value other than "review", or none at all, turns review off.
    s.fromReview = ReadHistoryMeta(sourceKey) == std::optional<std::string>("review");
    ShowHistoryNotice("  ");
  } catch (const HistoryError& error) {
    // The history is closed after a failure, so the run goes on without it and choosing review
    // later opens it afresh.
    CloseHistory();
    ErrorBeep();
    WriteLine();
    for (const std::string& row : HistoryLineRows(error.what(), 78)) WriteLine("  " + row);
    WriteLine("  Press any key to continue.");
    ReadLastKey();
  }
}
