/*
 * Reads typed lines key by key through ReadLastKey and echoes each change, either at a text
 * position or in graphics, and sounds the shared error tone. When an editor returns,
 * programState.lastKey holds the key that ended the entry: Return, or, in the graphic editor, the
 * refused key.
 */
#include "common/line_input.h"

#include "common/program_state.h"
#include "platform/platform.h"

namespace {
constexpr char keyReturn = 13;
constexpr char keyBackspace = 8;

// The whole field is redrawn from its column after each change; after Backspace one blank follows
// it to wipe the removed character. Backspace on an empty entry, and any key once the maximum is
// reached, beep and leave the entry unchanged.
void ReadLineEchoed(std::string& entry, int maximum, int column, int row, bool masked) {
  entry.clear();
  ReadLastKey();
  while (programState.lastKey != keyReturn) {
    char key = programState.lastKey;
    if (static_cast<int>(entry.size()) < maximum && key != keyBackspace) {
      entry += key;
      MoveCursor(column, row);
      WriteLine(masked ? std::string(entry.size(), '*') : entry);
    } else if (key == keyBackspace && !entry.empty()) {
      entry.pop_back();
      MoveCursor(column, row);
      WriteLine((masked ? std::string(entry.size(), '*') : entry) + " ");
    } else {
      ErrorBeep();
    }
    ReadLastKey();
  }
}
}  // namespace

// StopTone runs even when beeping is off, so any tone still sounding ends.
void ErrorBeep() {
  if (programState.beepOnError == 'y') {
    StartTone(640);
    WaitMilliseconds(200);
  }
  StopTone();
}

void ReadLineGraphic(std::string& entry, int maximum, int x, int y) {
  entry.clear();
  ReadLastKey();
  while (programState.lastKey != keyReturn) {
    char key = programState.lastKey;
    if (key == keyBackspace) {
      if (!entry.empty()) {
        entry.pop_back();
        // Backspace clears a 400 by 40 bar at (x, y) in the background colour and redraws the
        // shorter entry; on an empty entry it does nothing and does not beep.
        SetFillStyle(FillStyle::Empty, programState.graphicBackground);
        FillBar(x, y, x + 400, y + 40);
        WriteTextAt(x, y, entry);
      }
    } else if (static_cast<int>(entry.size()) < maximum) {
      entry += key;
      // The longer entry is drawn over the old text without clearing it first.
      WriteTextAt(x, y, entry);
    } else {
      ErrorBeep();
      // Returning here leaves lastKey holding the refused key, not Return.
      return;
    }
    ReadLastKey();
  }
}

void ReadLineText(std::string& entry, int maximum, int column, int row) {
  ReadLineEchoed(entry, maximum, column, row, false);
}

void ReadLineMasked(std::string& entry, int maximum, int column, int row) {
  ReadLineEchoed(entry, maximum, column, row, true);
}

std::string IntToText(int value) { return std::to_string(value); }
