#include "control/startup.h"

#include <cstdio>

#include "common/data_set_files.h"
#include "common/line_input.h"
#include "common/program_state.h"
#include "control/title_screen.h"
#include "glyphs/glyphs.h"
#include "platform/file_lock.h"
#include "platform/platform.h"
#include "practice/practice_source.h"

namespace {

constexpr int64_t memoryNeeded = 131072;
constexpr int maxGlyphRecords = 922;
// sysexits' "try again later": the data set is in use by another program.
constexpr int dataSetBusyStatus = 75;

// Keeps a second program off the data set for this run: its writes would
// interleave with ours. Ends the program when another one holds it.
void LockDataSet() {
  ProgramState& s = programState;
  if (LockForThisRun(s.dataSetName + ".cfg") == LockOutcome::locked) return;
  std::string line = s.dataSetName.substr(static_cast<size_t>(DirectoryLength(s.dataSetName))) +
                     " is already open in another Tangocho";
  SetTextColour(s.textColour);
  SetTextBackground(s.textBackground);
  ClearWindow();
  WriteTitleScreen();
  WriteLine();
  WriteLine("  " + line + ".");
  throw ProgramEnd{dataSetBusyStatus, "tangocho: " + line};
}

void ReadSettings() {
  ProgramState& s = programState;
  OpenRecordFile(s.settingsFile, s.dataSetName + ".cfg", settingsRecordSize);
  SeekRecord(s.settingsFile, 0);
  SettingsRecordBytes bytes{};
  ReadRecord(s.settingsFile, bytes);
  s.storedSettings = DecodeSettingsRecord(bytes);
  s.password = s.storedSettings.passwordField.Text();
  s.graphicBackground = s.storedSettings.graphicBackground;
  s.graphicColour = s.storedSettings.graphicColour;
  s.textBackground = s.storedSettings.textBackground;
  s.textColour = s.storedSettings.textColour;
  s.pageFrom = s.storedSettings.pageFrom;
  s.pageTo = s.storedSettings.pageTo;
  s.convertToHiragana = s.storedSettings.convertToHiragana;
  s.beepOnError = s.storedSettings.beepOnError;
  CloseRecordFile(s.settingsFile);
}

void ShowMemoryMessage(int64_t freeBytes) {
  WriteLine();
  WriteLine("       The program itself needs about 112 kB to run, but for the data files");
  WriteLine("       an additional 128 kB must to be available.");
  WriteLine("       After loading the program, only " + ExponentialField(static_cast<double>(freeBytes) / 1024.0) +
            "kB are free.");
  WriteLine();
  WriteLine("       Press any key to quit.");
  ReadLastKey();
  EndProgram(0);
}

void LoadGlyphTable() {
  ProgramState& s = programState;
  OpenRecordFile(s.glyphFile, s.dataSetName + ".sym", glyphRecordSize);
  s.glyphTable.assign(glyphTableSlots, GlyphRecord{});
  int i = 0;
  do {
    GlyphRecordBytes bytes{};
    ReadRecord(s.glyphFile, bytes);
    s.glyphTable[static_cast<size_t>(i)] = DecodeGlyphRecord(bytes);
    ++i;
  } while (i != maxGlyphRecords && !AtEndOfFile(s.glyphFile));
  s.highestGlyph = static_cast<int16_t>(i - 1);
  IndexGlyphCodes();
  CloseRecordFile(s.glyphFile);
}

}  // namespace

int DirectoryLength(const std::string& name) {
  // "/" counts as well as "\" so that print files land beside the data set here.
  auto pos = name.find_last_of("\\/");
  return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string ExponentialField(double value) {
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.10E", value);
  std::string text = digits;
  if (text[0] != '-') text = " " + text;
  return text;
}

void StartUp() {
  ProgramState& s = programState;
  s.textBackground = 4;
  s.textColour = 14;
  const std::string argument = FirstArgument();
  s.dataSetName = ChooseDataSetName(argument);
  bool found = !s.dataSetName.empty();
  // A named data set that is not there: busy opens instead, and says so.
  if (found && s.dataSetName == "busy" && !argument.empty() && !DataSetPresent(argument))
    std::fprintf(stderr, "%s\n", DescribeFallBack(argument).c_str());
  if (found) {
    LockDataSet();
    s.directoryLength = static_cast<int16_t>(DirectoryLength(s.dataSetName));
    ReadSettings();
  }
  SetTextColour(s.textColour);
  SetTextBackground(s.textBackground);
  ClearWindow();
  WriteTitleScreen();
  if (!found) {
    WriteNotFoundLines();
    std::fprintf(stderr, "%s\n", DescribeDataSetSearch(argument).c_str());
    ErrorBeep();
    WaitMilliseconds(3000);
    EndProgram(0);
  }
  WriteTitleInvitation(s.dataSetName);
  ReadLastKey();
  if (s.lastKey == 27) EndProgram(0);
  if (s.lastKey == 'e') RunTitleExplanations();
  LoadDataSet();
}

void LoadDataSet() {
  ProgramState& s = programState;
  SeedRandomFromClock();
  // The graphics driver and the stroked font are part of the program, so
  // registering them cannot be refused here; starting the graphics system
  // is the switch into graphics mode and straight back.
  EnterGraphicsMode();
  EnterTextMode();
  ClearWindow();
  WriteLine();
  WriteLine("  Reading data from .SYM and .DCT files into memory.");
  WriteLine("  Please wait.");
  int64_t freeBytes = FreeMemory();
  if (freeBytes < memoryNeeded) ShowMemoryMessage(freeBytes);
  LoadGlyphTable();
  OpenRecordFile(s.dictionaryFile, s.dataSetName + ".dct", wordRecordSize);
  s.wordCount = static_cast<int16_t>(RecordCount(s.dictionaryFile) - 1);
  OpenRecordFile(s.problemFile, s.dataSetName + ".err", wordRecordSize);
  s.problemCount = static_cast<int16_t>(RecordCount(s.problemFile) - 1);
  CloseRecordFile(s.problemFile);
  s.recordProblems = false;
  s.fromProblemFile = false;
  s.recentWords = {0, 0, 0};
  RestorePracticeSource();
}
