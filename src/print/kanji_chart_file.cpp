#include "print/kanji_chart_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "print/print_bands.h"
#include "print/print_dialogue.h"

namespace {

// The highest number a three-character glyph code can hold.
constexpr int highestKanjiNumber = 999;

void WriteKanjiChartIntroduction() {
  const ProgramState& s = programState;
  ClearWindow();
  WriteLine();
  WriteLine("  This option has been provided because sometimes it may be helpful to have a");
  WriteLine("  print-out of the kanji defined in a .SYM-file with their codes. In the file");
  WriteLine("  loaded the highest code for which a kanji is defined is " +
            s.glyphTable[static_cast<size_t>(s.highestGlyph)].code.Text() + ".");
  WriteLine("  After appropriate values have been specified for certain parameters, a file");
  WriteLine("  of one page of lines of ten kanji each, arranged in the order of their code");
  WriteLine("  in the .SYM-file, will be written to the directory of data-files. (There is");
  WriteLine("  NO checking of the values entered; the default values are for printing on a");
  WriteLine("  sheet of A4-paper.) The file can be printed, on an Epson- or IBM-compatible");
  WriteLine("  printer, by COPYing it to the device PRN.");
  WriteLine("  (Enter  q  as your choice at any point to return to the main menu.)");
  WriteLine();
}

char Low8(int value) { return static_cast<char>(value & 0xFF); }

// The slot printed for each kanji number m from 0 to 999: the first record
// from 0 up whose code is m's digits padded with blanks (FindPrintGlyph),
// else record 0. Made in one pass over the table for the whole chart.
std::vector<int> KanjiSlots() {
  const ProgramState& s = programState;
  std::vector<int> slots(highestKanjiNumber + 1, 0);
  int last = std::min<int>(s.highestGlyph, static_cast<int>(s.glyphTable.size()) - 1);
  // From the top down, so that the lowest record with a code is the one left.
  for (int i = last; i >= 0; --i) {
    const ShortText<3>& code = s.glyphTable[static_cast<size_t>(i)].code;
    if (code.length < 3 || code.chars[0] < '1' || code.chars[0] > '9') continue;
    // One to three digits without a leading zero, then blanks.
    int m = 0;
    size_t k = 0;
    for (; k < 3 && code.chars[k] >= '0' && code.chars[k] <= '9'; ++k) m = 10 * m + (code.chars[k] - '0');
    while (k < 3 && code.chars[k] == ' ') ++k;
    if (k == 3) slots[static_cast<size_t>(m)] = i;
  }
  return slots;
}

// A number above 999 has no code, so its cell shows record 0 like any kanji
// beyond the highest instead of repeating the kanji of its first three digits.
int KanjiSlot(const std::vector<int>& slots, int m) {
  return m >= 0 && m <= highestKanjiNumber ? slots[static_cast<size_t>(m)] : 0;
}

// A line of the chart followed by the tail that feeds the paper.
std::string KanjiLine(const std::vector<int>& kanjiSlots, int line, const std::string& tail) {
  const std::string bitImage = {'\x1B', '*', '\x27', '\x20', '\0'};
  std::string rowNumber = std::to_string(10 * line);
  if (rowNumber.size() < 3) rowNumber.insert(0, 3 - rowNumber.size(), ' ');
  int slots[10];
  for (int c = 1; c <= 10; ++c) slots[c - 1] = KanjiSlot(kanjiSlots, 10 * line + c);

  std::string bytes;
  bytes.reserve(2 * 10 * (1 + bitImage.size() + 96) + 8 + tail.size());
  bytes += '\t';
  bytes += rowNumber;
  for (int slot : slots) {
    bytes += '\t';
    bytes += bitImage;
    AppendUpperBand(bytes, slot);
  }
  bytes += "\n\t";
  for (int slot : slots) {
    bytes += '\t';
    bytes += bitImage;
    AppendLowerBand(bytes, slot);
  }
  bytes += tail;
  return bytes;
}

}  // namespace

void WriteKanjiChartFile() {
  WriteKanjiChartIntroduction();
  if (!EnoughDiskSpaceForPrintFile()) return;

  std::optional<int> lines = ReadPrintNumber("       number of lines of kanji to be printed:        (20)", 2, 20);
  if (!lines) return;
  std::optional<int> top = ReadPrintNumber("       additional top margin  (n/180\"):               (60)", 3, 60);
  if (!top) return;
  std::optional<int> spacing = ReadPrintNumber("       additional line spacing  (n/180\"):             (42)", 3, 42);
  if (!spacing) return;
  std::optional<int> leftMost = ReadPrintNumber("       left-most print position  (n columns):         (8)", 2, 8);
  if (!leftMost) return;
  std::optional<int> between = ReadPrintNumber("       space between tab-stops  (n columns):          (6)", 2, 6);
  if (!between) return;
  std::string firstEntry;
  std::optional<int> firstLine =
      ReadPrintNumber("       number of first line of kanji  (n > 0):", 2, std::nullopt, &firstEntry);
  if (!firstLine) return;
  std::string controlCodes = AskPrintEntry(controlCodesPrompt, 20);
  if (controlCodes == "q") return;

  int lineCount = std::max(*lines, 1);
  int lineSpacing = std::max(*spacing, 7);
  int firstStop = std::max(*leftMost - 1, 1);
  int stopSpace = std::max(*between, 3);
  int firstIndex = std::max(*firstLine, 1) - 1;  // lines count from 0

  std::string base = PrintFileBaseName(firstEntry);
  CreatePrintFile(base, ".cha");
  std::string header = {'\x1B', 'J', Low8(*top), '\x1B', 'P', '\x1B', 'D', Low8(firstStop)};
  for (int c = 1; c <= 10; ++c) header += Low8(firstStop + 2 + c * stopSpace);
  header += '\0';
  header += controlCodes;
  header += {'\x1B', '3', '\x18', '\t'};
  // Column numbers 1 to 9 six units right of their stops, then 10 at its stop.
  for (char m = '1'; m <= '9'; ++m) header += {'\t', '\x1B', '\\', '\x06', '\0', m};
  header += {'\t', '1', '0', '\n', '\x1B', 'J', Low8(lineSpacing + 20)};
  WriteBytes(programState.printFile, header);
  WriteText("  ");

  const std::string tail = {'\x1B', 'J', Low8(lineSpacing), '\n'};
  const std::vector<int> kanjiSlots = KanjiSlots();
  for (int line = firstIndex; line < firstIndex + lineCount; ++line) {
    WriteText("+  ");
    WriteBytes(programState.printFile, KanjiLine(kanjiSlots, line, tail));
  }
  FinishPrintFile();
}
