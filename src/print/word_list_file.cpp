/*
 * Writes the .wrd print file. The introduction and the free-space check come first, then the
 * parameter entries; an entry that fails ends the function before any file is created. Next, a
 * header of ESC/P commands sets the top margin, pitch, tab stops and line spacing. Each dictionary
 * record is then read into programState.candidateWord, passed to WriteWordGlyphBands and followed
 * by a line feed, with one '+' on screen per word. FinishPrintFile closes the file.
 */
#include "print/word_list_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "print/print_bands.h"
#include "print/print_dialogue.h"

namespace {

void WriteWordListIntroduction() {
  ClearWindow();
  WriteLine();
  WriteLine("  To first learn the Japanese vocabulary it may often be more helpful to have");
  WriteLine("  a printed list of the words with their readings and meanings. The number of");
  WriteLine("  words in the .DCT-file presently loaded is " + IntToText(programState.wordCount) + ".");
  WriteLine("  After appropriate values have been specified for certain parameters, a file");
  WriteLine("  of one page of words will be written in the directory of data-files. (There");
  WriteLine("  is NO checking  of the values entered; the default values  are for printing");
  WriteLine("  on a sheet of A4-paper.)  The file can be printed  on an Epson- or IBM-com-");
  WriteLine("  patible printer, by COPYing it to the device PRN.");
  WriteLine("  (Enter  q  as your choice at any point to return to the main menu.)");
  WriteLine();
}

// Keeps only the low byte, so an entry above 255 wraps: 300 gives 44.
char Low8(int value) { return static_cast<char>(value & 0xFF); }

void ReadDictionaryWord(int record) {
  WordRecordBytes bytes{};
  SeekRecord(programState.dictionaryFile, record);
  ReadRecord(programState.dictionaryFile, bytes);
  // Overwrites programState.candidateWord, which the loop then hands to WriteWordGlyphBands.
  programState.candidateWord = DecodeWordRecord(bytes);
}

}  // namespace

void WriteWordListFile() {
  WriteWordListIntroduction();
  if (!EnoughDiskSpaceForPrintFile()) return;

  std::optional<int> lines = ReadPrintNumber("       number of lines of words to be printed:        (40)", 2, 40);
  if (!lines) return;
  std::optional<int> top = ReadPrintNumber("       additional top margin  (n/180\"):               (60)", 3, 60);
  if (!top) return;
  std::optional<int> spacing = ReadPrintNumber("       additional line spacing  (n/180\"):             (21)", 3, 21);
  if (!spacing) return;
  std::optional<int> leftMost = ReadPrintNumber("       left-most print position  (n columns):         (8)", 2, 8);
  if (!leftMost) return;
  std::optional<int> firstSpace = ReadPrintNumber("       space to first tab-stop  (n columns):          (18)", 2, 18);
  if (!firstSpace) return;
  std::optional<int> secondSpace = ReadPrintNumber("       space to second tab-stop  (n columns):         (21)", 2, 21);
  if (!secondSpace) return;
  std::string firstEntry;
  // This entry has no default, so an empty entry ends the dialogue; the text as typed also becomes
  // the tail of the file name.
  std::optional<int> firstWord = ReadPrintNumber("       line number of first word  (n > 0):", 4, std::nullopt, &firstEntry);
  if (!firstWord) return;
  // Zero or a negative entry lists from the first word.
  int first = std::max(*firstWord, 1);
  // A first word beyond the last one is refused like an entry that is not a
  // number: nothing would be listed, so the dialogue ends and no file is written.
  if (first > programState.wordCount) return;
  std::string controlCodes = AskPrintEntry(controlCodesPrompt, 20);
  if (controlCodes == "q") return;

  // Lower limits are applied only now, after every entry is in. With the defaults (leftMost 8,
  // firstSpace 18, secondSpace 21) the tab stops come to 7, 25 and 46.
  int lineCount = std::max(*lines, 1);
  int lineSpacing = std::max(*spacing, 7);
  int firstStop = std::max(*leftMost - 1, 1);
  int secondStop = firstStop + std::max(*firstSpace, 17);
  int thirdStop = secondStop + *secondSpace;

  std::string base = PrintFileBaseName(firstEntry);
  CreatePrintFile(base, ".wrd");
  // ESC J n feeds n/180", ESC P selects 10 characters per inch, and ESC D sets the three tab
  // stops, ended by NUL.
  std::string header = {'\x1B', 'J', Low8(*top), '\x1B', 'P', '\x1B', 'D',
                        Low8(firstStop), Low8(secondStop), Low8(thirdStop), '\0'};
  // The typed control codes go in unchanged, before ESC 3 sets the line spacing to 24/180".
  header += controlCodes;
  header += {'\x1B', '3', '\x18'};
  WriteBytes(programState.printFile, header);
  WriteText("  ");

  // After each word line: an extra feed of lineSpacing/180", then a carriage return.
  const std::string tail = {'\x1B', 'J', Low8(lineSpacing), '\r'};
  // Stops after lineCount words or at the last word, whichever comes first.
  for (int i = 0; i < lineCount && first + i <= programState.wordCount; ++i) {
    ReadDictionaryWord(first + i);
    WriteWordGlyphBands(programState.candidateWord);
    WriteBytes(programState.printFile, tail);
    WriteText("+");
  }
  FinishPrintFile();
}
