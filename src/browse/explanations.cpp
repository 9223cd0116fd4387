#include "browse/explanations.h"

#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"

namespace {

constexpr int linesPerPage = 22;
constexpr char keyEsc = 27;

enum class Prompt { First, Middle, Last };

// Clears the screen and writes the next 22 lines of the file from where it
// stands, each indented by two blanks; past the end they are empty.
void ShowNextLines(TextFile& file) {
  ClearWindow();
  WriteLine();
  for (int i = 0; i < linesPerPage; ++i) WriteLine("  " + ReadTextLine(file));
}

void WriteFooter(int page, Prompt prompt) {
  std::string text = "  page " + IntToText(page);
  switch (prompt) {
    case Prompt::First:
      text += std::string(46, ' ') + "Press n(ext) or q(uit).";
      break;
    case Prompt::Middle:
      text += std::string(34, ' ') + "Press n(ext), p(revious) or q(uit).";
      break;
    case Prompt::Last:
      text += std::string(42, ' ') + "Press p(revious) or q(uit).";
      break;
  }
  WriteLine(text);
}

}  // namespace

void ShowExplanations() {
  TextFile file;
  std::string name = programState.dataSetName + ".txt";
  OpenTextFile(file, name);
  // Starting as if "p" were pressed on page 2 shows page 1.
  int page = 2;
  char command = 'p';
  for (;;) {
    if (command == 'n') {
      if (TextAtEnd(file)) {
        ErrorBeep();
      } else {
        ++page;
        ShowNextLines(file);
        WriteFooter(page, TextAtEnd(file) ? Prompt::Last : Prompt::Middle);
      }
    } else if (command == 'p') {
      if (page == 1) {
        ErrorBeep();
      } else {
        --page;
        // Going back reads the file again from its start.
        OpenTextFile(file, name);
        for (int i = 0; i < (page - 1) * linesPerPage; ++i) ReadTextLine(file);
        ShowNextLines(file);
        WriteFooter(page, page == 1 ? Prompt::First : Prompt::Middle);
      }
    } else if (command == 'q') {
      CloseTextFile(file);
      return;
    }
    command = ReadLastKey();
    if (command == keyEsc) EndProgram(0);
  }
}
