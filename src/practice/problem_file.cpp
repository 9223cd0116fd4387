/*
 * Keeps the data set's ".err" file of wrongly answered words and runs the menu that turns
 * recording on or off and clears the file. Two programState flags are kept from both being on:
 * recordProblems, which makes the drills add mistakes to the file, and fromProblemFile, which
 * makes them draw words from it. Turning recording on drops the file as a source, just as
 * ChoosePracticeSource turns recording off when the file is chosen. problemCount, shown on the
 * menu, is set to zero when the file is cleared.
 */
#include "practice/problem_file.h"

#include "common/line_input.h"
#include "common/menu_lines.h"
#include "common/program_state.h"
#include "platform/platform.h"

namespace {

// Cuts the file back to record 0, which is left as it is.
void ClearProblemFile() {
  ProgramState& s = programState;
  // Opening here closes any handle the drills had open, and the file is left closed afterwards.
  // The caller turns fromProblemFile off to match.
  OpenProblemFile();
  SeekRecord(s.problemFile, 1);
  TruncateAtPosition(s.problemFile);
  CloseRecordFile(s.problemFile);
}

void WriteProblemFileState() {
  const ProgramState& s = programState;
  WriteLine(s.recordProblems ? "       At present, mistakes ARE being recorded in the problem file."
                             : "       At present, mistakes are NOT being recorded.");
  WriteLine();
  WriteLine("       There are  " + IntToText(s.problemCount) + "  words and expressions in the problem file.");
}

}  // namespace

void OpenProblemFile() {
  // Records have the size of a dictionary word record, so each problem word is stored as a whole
  // word record.
  OpenRecordFile(programState.problemFile, programState.dataSetName + ".err", wordRecordSize);
}

void ManageProblemFile() {
  ProgramState& s = programState;
  ClearWindow();
  WriteLine();
  WriteLine("  The program can be set to record the words and expressions  whose reading or");
  WriteLine("  English or Japanese equivalent has not been given correctly, so that one can");
  WriteLine("  choose to practise them more later.");
  WriteLine("  The default when starting the program is not to record mistakes, and to show");
  WriteLine("  only words and expressions from the main list.");
  WriteLine("  (Note that the program does not allow more words and expressions to be writ-");
  WriteLine("  ten to the problem-file while that file is being used.)");
  MoveCursor(1, 15);
  WriteChoiceInstructions();
  WriteLine();
  WriteLine("  1)   Record words whose reading or equivalent is not given correctly");
  WriteLine();
  WriteLine("  2)   Stop recording words to the problem file");
  WriteLine();
  WriteLine("  3)   Clear the problem file (and stop reading words from it)");
  WriteLine();
  WriteLine("  9)   Quit");
  // The explanation and the fixed menu are written once over the whole screen. After that only
  // rows 10 to 13 form the window, where the recording state and the count are rewritten after
  // each key.
  SetTextWindow(1, 10, 80, 13);
  for (;;) {
    WriteProblemFileState();
    ReadLastKey();
    ClearWindow();
    switch (s.lastKey) {
      case '1':
      case 'r':
        // Never append to the file the drills are drawing from.
        s.recordProblems = true;
        s.fromProblemFile = false;
        break;
      case '2':
      case 's':
        s.recordProblems = false;
        break;
      case '3':
      case 'c':
        ClearProblemFile();
        s.fromProblemFile = false;
        // The shown count drops to zero at once, to match the now empty file.
        s.problemCount = 0;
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
