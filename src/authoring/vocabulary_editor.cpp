/*
 * Edits one record of the dictionary file. VocabularyEditor reads a word number, checks it against
 * 1..wordCount, loads that record into currentWord and shows it via ShowWord. On 'c' it reads
 * eight codes, a reading and a meaning, each into an empty field, and builds the record with
 * MakeWordRecord. Only on 's' does it write the record back to the same number and pass the bytes
 * to NoteWordWritten.
 */
#include <array>
#include <optional>
#include <string>

#include "authoring/authoring.h"
#include "common/line_input.h"
#include "common/number_rule.h"
#include "common/program_state.h"
#include "common/word_column.h"
#include "platform/platform.h"

namespace {

constexpr char codesLabel[] = "       codes for Japanese symbols:";

// Reads keys until one of the two offered, beeping at every other.
char ReadOneOf(char first, char second) {
  while (ReadLastKey() != first && programState.lastKey != second) ErrorBeep();
  return programState.lastKey;
}

void ShowWord(const std::string& numberEntry) {
  const WordRecord& w = programState.currentWord;
  ClearWindow();
  WriteLine();
  WriteLine("  The present settings for word number  " + numberEntry + "  is as follows:");
  WriteLine();
  WriteText(codesLabel);
  for (int i = 1; i <= 8; ++i) {
    // Columns 40, 44, … 68, the same columns as the underscores of the entry line on row 16, so
    // old and new codes line up.
    MoveCursor(36 + 4 * i, 4);
    WriteText(w.codes[static_cast<size_t>(i - 1)].Text());
  }
  WriteLine();
  WriteLine();
  WriteLine("       reading in roomaji:             " + w.reading.Text());
  WriteLine();
  WriteLine("       English translation:            " + MeaningText(w));
  WriteLine();
  WriteLine();
  WriteLine("  Type  c  to change these settings, or  q  to quit and return to the");
  WriteLine("  previous menu.");
}

}  // namespace

void VocabularyEditor() {
  ProgramState& s = programState;
  ClearWindow();
  WriteLine();
  WriteLine("  Enter the number of the word or expression to be edited,");
  WriteLine("  followed by Return.");
  WriteLine();
  WriteLine("  Number:");
  std::string numberEntry;
  ReadLineText(numberEntry, 3, 12, 5);
  std::optional<int16_t> n = ConvertTypedNumber(numberEntry);
  // Record 0 is not a word.
  if (!n || *n < 1 || *n > s.wordCount) {
    ErrorBeep();
    MoveCursor(1, 6);
    WriteLine();
    WriteLine();
    WriteLine("       This is not a number, or no word or expression with that number");
    WriteLine("       has been defined");
    WriteLine("       Press any key to return to the previous menu.");
    ReadLastKey();
    return;
  }
  // n has passed the range check, so the seek stays within the defined words.
  SeekRecord(s.dictionaryFile, *n);
  WordRecordBytes bytes{};
  ReadRecord(s.dictionaryFile, bytes);
  s.currentWord = DecodeWordRecord(bytes);
  ShowWord(numberEntry);
  // 'q' leaves the file untouched; currentWord still holds the loaded record.
  if (ReadOneOf('c', 'q') == 'q') return;

  MoveCursor(1, 14);
  WriteLine("  Enter a new setting, finishing each entry with Return.");
  WriteLine();
  WriteLine(std::string(codesLabel) + "     _   _   _   _   _   _   _   _");
  // Every entry starts empty: the old codes are not offered.
  std::array<std::string, 8> codes;
  // Each code is read on row 16 at its underscore, at most three characters.
  for (int i = 1; i <= 8; ++i) ReadLineText(codes[static_cast<size_t>(i - 1)], 3, 36 + 4 * i, 16);
  MoveCursor(1, 18);
  WriteLine("       reading in roomaji:");
  std::string reading;
  ReadLineText(reading, 20, 40, 18);
  MoveCursor(1, 20);
  WriteLine("       English translation:");
  std::string meaning;
  ReadLineText(meaning, 32, 40, 20);
  // Codes padded to 3, the reading to 20, the meaning cut to 30 plus CR LF.
  s.currentWord = MakeWordRecord(codes, reading, meaning);
  MoveCursor(1, 23);
  WriteLine("  Type  s  to save the new settings, or  q  to quit and return to the");
  WriteLine("  previous menu without saving.");
  if (ReadOneOf('s', 'q') == 's') {
    // Seeks again so the write lands on record n, whatever position the earlier read left.
    SeekRecord(s.dictionaryFile, *n);
    bytes = EncodeWordRecord(s.currentWord);
    WriteRecord(s.dictionaryFile, bytes);
    // Called only after the write, with the exact bytes written to record n.
    NoteWordWritten(*n, bytes);
  }
}
