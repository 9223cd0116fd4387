/*
 * Guards the authoring tools with the stored password. PasswordGate reads a masked entry and, on a
 * match with programState.password, runs AuthoringMenu, which loops over the setup editor, glyph
 * designer and vocabulary editor. A wrong entry beeps, shows a notice and waits for one key before
 * returning.
 */
#include <string>

#include "authoring/authoring.h"
#include "common/line_input.h"
#include "common/menu_lines.h"
#include "common/password.h"
#include "common/program_state.h"
#include "platform/platform.h"

void PasswordGate() {
  ClearWindow();
  WriteLine();
  WriteLine("  Enter the password, followed by Return.");
  // The password is never shown: one '*' per character typed.
  std::string entry;
  ReadLineMasked(entry, static_cast<int>(passwordMaxLength), 50, 2);
  if (PasswordMatches(entry, programState.password)) {
    // The menu runs inside the gate, so leaving it ends PasswordGate without the error notice.
    AuthoringMenu();
    return;
  }
  ErrorBeep();
  MoveCursor(1, 3);
  WriteLine();
  WriteLine();
  WriteLine("       That was not the password.");
  WriteLine("       Press any key to return to the main menu.");
  ReadLastKey();
}

void AuthoringMenu() {
  for (;;) {
    ClearWindow();
    WriteLine();
    WriteChoiceInstructions();
    WriteLine();
    WriteLine("  1)   Change Set-up");
    WriteLine();
    WriteLine("  2)   Design a Symbol");
    WriteLine();
    WriteLine("  3)   Edit a Word in the Vocabulary");
    WriteLine();
    WriteLine("  9)   Quit");
    // Each choice answers to a digit or a letter. After a tool returns, the loop clears and
    // redraws the menu. Any key other than these eight only beeps.
    switch (ReadLastKey()) {
      case '1':
      case 'c':
        SetupEditor();
        break;
      case '2':
      case 'd':
        GlyphDesigner();
        break;
      case '3':
      case 'e':
        VocabularyEditor();
        break;
      case '9':
      case 'q':
        return;
      default:
        ErrorBeep();
        break;
    }
  }
}
