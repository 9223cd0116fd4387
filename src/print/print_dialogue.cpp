/*
 * Helpers that both print files share. EnoughDiskSpaceForPrintFile comes first; then the parameter
 * entries are read, each prompt echoing on its own row; then CreatePrintFile opens
 * programState.printFile under a name built from the data set; finally FinishPrintFile ends the
 * page and closes it.
 */
#include "print/print_dialogue.h"

#include "common/line_input.h"
#include "common/number_rule.h"
#include "common/program_state.h"
#include "platform/platform.h"

namespace {
constexpr int64_t leastFreeDisk = 80000;
constexpr int entryColumn = 62;
}  // namespace

const std::string_view controlCodesPrompt = "       printer control codes (enter as \"[Alt]+nnn\"):";

bool EnoughDiskSpaceForPrintFile() {
  const ProgramState& s = programState;
  // The first directoryLength characters of the data-set name are its directory; when that part is
  // empty, the current directory "." is asked instead.
  std::string directory = s.dataSetName.substr(0, static_cast<size_t>(s.directoryLength));
  std::optional<int64_t> free = FreeDiskSpace(directory.empty() ? std::string(".") : directory);
  if (free && *free >= leastFreeDisk) return true;
  WriteLine();
  WriteLine("       Insufficient free space on disk for the file.");
  WriteLine("       Press any key to return to the main menu.");
  ErrorBeep();
  ReadLastKey();
  return false;
}

std::string AskPrintEntry(std::string_view prompt, int maximum) {
  // The row is taken before WriteLine moves the cursor down, so the entry is echoed on the
  // prompt's own row.
  int row = CursorRow();
  WriteLine(prompt);
  std::string entry;
  ReadLineText(entry, maximum, entryColumn, row);
  return entry;
}

std::optional<int> ReadPrintNumber(std::string_view prompt, int maximum, std::optional<int> defaultValue,
                                   std::string* typed) {
  std::string entry = AskPrintEntry(prompt, maximum);
  if (typed != nullptr) *typed = entry;
  if (entry.empty()) return defaultValue;
  std::optional<int16_t> value = ConvertTypedNumber(entry);
  // An entry that does not convert gives nothing, and the caller then ends its dialogue.
  if (!value) return std::nullopt;
  return *value;
}

std::string PrintFileBaseName(const std::string& entry) {
  const ProgramState& s = programState;
  // The four underscores stand in for a base name shorter than four characters: with
  // directoryLength 2, "d/xy" and the entry "12", this gives "d/xy____", cut to "d/xy__", and then
  // "d/xy__12".
  std::string padded = s.dataSetName + "____";
  return padded.substr(0, static_cast<size_t>(s.directoryLength) + 4) + entry;
}

void CreatePrintFile(const std::string& base, const std::string& extension) {
  WriteLine();
  WriteLine("  The file  " + base + extension + "  is being written to disk. Please wait.");
  CreateByteFile(programState.printFile, base + extension);
}

void FinishPrintFile() {
  // A form feed ejects the page before the file is closed.
  WriteBytes(programState.printFile, std::string(1, '\x0C'));
  CloseByteFile(programState.printFile);
  WriteLine();
  WriteLine();
  WriteLine("  Press any key to return to the main menu.");
  ReadLastKey();
}
