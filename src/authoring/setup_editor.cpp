#include <optional>
#include <string>

#include "authoring/authoring.h"
#include "common/line_input.h"
#include "common/menu_lines.h"
#include "common/number_rule.h"
#include "common/password.h"
#include "common/program_state.h"
#include "platform/platform.h"

namespace {

// A colour number right-aligned in a field of two characters.
std::string ColourField(int colour) {
  std::string text = IntToText(colour);
  return text.size() < 2 ? std::string(2 - text.size(), ' ') + text : text;
}

void WriteSetupScreen() {
  const ProgramState& s = programState;
  ClearWindow();
  MoveCursor(1, 20);
  WriteLine("       Colour codes (for text background: 0 to 7 only):");
  WriteLine("       0  Black     4  Red            8  DarkGray       12  LightRed");
  WriteLine("       1  Blue      5  Magenta        9  LightBlue      13  LightMagenta");
  WriteLine("       2  Green     6  Brown         10  LightGreen     14  Yellow");
  WriteLine("       3  Cyan      7  LightGray     11  LightCyan      15  White");
  MoveCursor(1, 1);
  WriteLine();
  WriteChoiceInstructions();
  WriteLine();
  WriteLine("  1)   Graphic-mode colours:           background: " + ColourField(s.graphicBackground) +
            ",  writing/drawing: " + ColourField(s.graphicColour));
  WriteLine();
  WriteLine("  2)   Text-mode colours:              background: " + ColourField(s.textBackground) +
            ",  writing/drawing: " + ColourField(s.textColour));
  WriteLine();
  WriteLine(std::string("  3)   Enable beep on error:           ") + s.beepOnError);
  WriteLine();
  WriteLine(std::string("  4)   Convert roomaji into hiragana:  ") + s.convertToHiragana);
  WriteLine();
  // The password itself is never shown, only whether there is one.
  WriteLine(std::string("  5)   Password:                       ") + (PasswordIsSet(s.password) ? "********" : ""));
  WriteLine();
  WriteLine("  9)   Quit");
  WriteLine();
}

// Reads a background and a writing/drawing colour on row 17. Both must be
// numbers 0 to 15 and differ; a text background of 8 to 15 passes as well.
bool ReadColourPair(const std::string& prompt, int16_t& background, int16_t& colour) {
  MoveCursor(1, 17);
  WriteLine(prompt);
  std::string backgroundEntry;
  ReadLineText(backgroundEntry, 2, 52, 17);
  MoveCursor(54, 17);
  WriteLine(",  writing/drawing:");
  std::string colourEntry;
  ReadLineText(colourEntry, 2, 74, 17);
  std::optional<int16_t> b = ConvertTypedNumber(backgroundEntry);
  std::optional<int16_t> c = ConvertTypedNumber(colourEntry);
  if (!b || !c || *b < 0 || *b > 15 || *c < 0 || *c > 15 || *b == *c) return false;
  background = *b;
  colour = *c;
  return true;
}

void Toggle(char& flag) { flag = flag == 'y' ? 'n' : 'y'; }

}  // namespace

void SetupEditor() {
  ProgramState& s = programState;
  for (;;) {
    WriteSetupScreen();
    switch (ReadLastKey()) {
      case '1':
      case 'g':
        // Graphics screens take the new colours when they next enter graphics mode.
        if (!ReadColourPair("  Enter new graphic-mode colours:      background:", s.graphicBackground,
                            s.graphicColour))
          ErrorBeep();
        break;
      case '2':
      case 't':
        if (ReadColourPair("  Enter new text-mode colours:         background:", s.textBackground,
                           s.textColour)) {
          SetTextBackground(s.textBackground);
          SetTextColour(s.textColour);
        } else {
          ErrorBeep();
        }
        break;
      case '3':
      case 'e':
        Toggle(s.beepOnError);
        break;
      case '4':
      case 'c':
        Toggle(s.convertToHiragana);
        break;
      case '5':
      case 'p': {
        MoveCursor(1, 17);
        WriteLine("  Enter the new password:");
        std::string entry;
        ReadLineMasked(entry, static_cast<int>(passwordMaxLength), 40, 17);
        // The whole entry counts, spaces included. The password read at
        // start-up, or the one in force, entered again keeps its field, so
        // it is no change at the end of the run.
        std::string stored = s.storedSettings.passwordField.Text();
        s.password = PasswordMatches(entry, stored) ? stored : RepackPassword(entry, s.password);
        break;
      }
      case '9':
      case 'q':
        return;
      default:
        ErrorBeep();
        break;
    }
  }
}
