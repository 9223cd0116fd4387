#include "browse/look_up.h"

#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "common/word_column.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"

namespace {

// Reads keys until one of the offered ones, beeping at the others.
char ReadOfferedKey(const std::string& offered) {
  while (offered.find(ReadLastKey()) == std::string::npos) ErrorBeep();
  return programState.lastKey;
}

WordRecord ReadDictionaryWord(int record) {
  WordRecordBytes bytes{};
  SeekRecord(programState.dictionaryFile, record);
  ReadRecord(programState.dictionaryFile, bytes);
  return DecodeWordRecord(bytes);
}

// The next match from the current one in the direction, among words 1 to
// wordCount of the dictionary only; the current match when there is none.
// The phrase must occur in the whole stored field, blanks and case
// counting; an empty phrase occurs in every field that is not empty. The
// search runs over the field's column (word_column.h), which holds every
// word as the file does, also those saved in this run. When there is no
// match it leaves the last word of the direction in currentWord, as a
// search word by word through the file would; a match is read into it when
// it is shown.
int StepToMatch(int match, char direction, char mode, const std::string& phrase) {
  ProgramState& s = programState;
  const bool forwards = direction == 'n';
  const int from = forwards ? match + 1 : match - 1;
  const int to = forwards ? s.wordCount : 1;
  if (from < 1 || from > s.wordCount) return match;
  const WordColumn& column = DictionaryColumn(mode == 'j' ? WordField::reading : WordField::meaning);
  int found = FindInColumn(column, phrase, from, to);
  if (found != 0) return found;
  s.currentWord = ReadDictionaryWord(to);
  return match;
}

void ShowMatch(int match) {
  if (match == 0) {
    WriteTextAt(20, 170, "No match found.");
    return;
  }
  SetFillStyle(FillStyle::Solid, programState.graphicBackground);
  FillBar(0, 140, 640, 200);
  programState.currentWord = ReadDictionaryWord(match);
  const WordRecord& word = programState.currentWord;
  WriteTextAt(20, 150, "page " + IntToText((match - 1) / wordsPerPage + 1) + ":");
  for (int j = 1; j <= 8; ++j) DrawGlyphSmall(word.codes[static_cast<size_t>(j - 1)].Text(), 38 + 19 * j, 170);
  WriteTextAt(222, 176, word.reading.Text());
  WriteTextAt(392, 176, MeaningText(word));
}

}  // namespace

void LookUpWord() {
  for (;;) {
    SetGraphicColours();
    WriteTextAt(20, 20, "Search in Japanese or English, or quit?  (j/e/q)");
    char mode = ReadOfferedKey("jeq");
    if (mode == 'q') break;
    // The field's column is made (or brought up to date) now, while the
    // phrase is typed, so that each step is the search alone.
    DictionaryColumn(mode == 'j' ? WordField::reading : WordField::meaning);
    WriteTextAt(420, 20, std::string(1, mode));
    WriteTextAt(20, 50, "Enter the phrase to be searched for:");
    std::string phrase;
    ReadLineGraphic(phrase, 24, 420, 50);
    int match = 0;
    char direction = 'n';
    char key = 0;
    do {
      match = StepToMatch(match, direction, mode, phrase);
      ShowMatch(match);
      WriteTextAt(20, 270, "Press n(ext), p(revious), s(earch again) or q(uit).");
      key = ReadOfferedKey("npsq");
      direction = key;
    } while (key == 'n' || key == 'p');
    if (key == 'q') break;
  }
  EnterTextMode();
}
