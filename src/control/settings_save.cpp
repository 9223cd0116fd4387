/*
 * At the end of the run, closes the dictionary and, when any setting in force differs from the
 * stored copy read at start-up, asks whether to write the settings back. SettingsAltered compares
 * field by field. On y the stored copy takes the values in force and is encoded and written as
 * record 0 of the .cfg file.
 */
#include "common/line_input.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "platform/platform.h"

namespace {

bool SettingsAltered() {
  const ProgramState& s = programState;
  const SettingsRecord& stored = s.storedSettings;
  return s.password != stored.passwordField.Text() || s.graphicBackground != stored.graphicBackground ||
         s.graphicColour != stored.graphicColour || s.textBackground != stored.textBackground ||
         s.textColour != stored.textColour || s.pageFrom != stored.pageFrom || s.pageTo != stored.pageTo ||
         s.convertToHiragana != stored.convertToHiragana || s.beepOnError != stored.beepOnError;
}

}  // namespace

void SaveSettingsOnExit() {
  ProgramState& s = programState;
  // The dictionary is closed before the early return, so it is closed whether or not anything is
  // saved.
  CloseRecordFile(s.dictionaryFile);
  if (!SettingsAltered()) return;
  ClearWindow();
  WriteLine();
  WriteLine("  The default settings have been altered.");
  WriteLine();
  WriteLine("  Write the new settings to disk?   (y/n)");
  ReadLastKey();
  // Only lower-case y or n ends the question; every other key beeps.
  while (s.lastKey != 'y' && s.lastKey != 'n') {
    ErrorBeep();
    ReadLastKey();
  }
  if (s.lastKey == 'n') return;
  // The password field in force is already packed; it is stored as it is.
  s.storedSettings.passwordField.Assign(s.password);
  s.storedSettings.graphicBackground = s.graphicBackground;
  s.storedSettings.graphicColour = s.graphicColour;
  s.storedSettings.textBackground = s.textBackground;
  s.storedSettings.textColour = s.textColour;
  s.storedSettings.pageFrom = s.pageFrom;
  s.storedSettings.pageTo = s.pageTo;
  s.storedSettings.convertToHiragana = s.convertToHiragana;
  s.storedSettings.beepOnError = s.beepOnError;
  OpenRecordFile(s.settingsFile, s.dataSetName + ".cfg", settingsRecordSize);
  SeekRecord(s.settingsFile, 0);
  SettingsRecordBytes bytes = EncodeSettingsRecord(s.storedSettings);
  WriteRecord(s.settingsFile, bytes);
  CloseRecordFile(s.settingsFile);
}
