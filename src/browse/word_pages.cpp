#include "browse/word_pages.h"

#include <optional>
#include <string>

#include "common/line_input.h"
#include "common/number_rule.h"
#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"

namespace {

constexpr int linePitch = 23;

// The file and word count the drills use now: the problem file while they
// draw from it (left open by the practice source screen), else the dictionary.
RecordFile& SourceFile() {
  return programState.fromProblemFile ? programState.problemFile : programState.dictionaryFile;
}

int SourceCount() { return programState.fromProblemFile ? programState.problemCount : programState.wordCount; }

std::string RightAligned(int value, size_t width) {
  std::string text = IntToText(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

void WriteIntroduction(int pages) {
  ClearWindow();
  WriteLine();
  WriteLine("  Words and expressions are arranged by the program in pages of 20 lines.  The");
  WriteLine("  present option allows the viewing of these pages.");
  WriteLine();
  if (programState.fromProblemFile) {
    WriteLine("  There is/are  " + IntToText(pages) + "  page(s) in the problem file.");
  } else {
    WriteLine("  There are  " + IntToText(pages) + "  pages of words.");
  }
  WriteLine();
  WriteLine("  After entering the number of the page to be shown first, you will be able to");
  WriteLine("  move forward by pressing n(ext) and backwards by pressing p(revious).  Press");
  WriteLine("  q(uit) to return to the main menu.");
  WriteLine();
  WriteLine("  Enter the number of the starting page, followed by return.");
}

void DrawWordLine(int line) {
  const WordRecord& word = programState.currentWord;
  int top = linePitch * (line - 1);
  for (int j = 1; j <= 8; ++j) DrawGlyphSmall(word.codes[static_cast<size_t>(j - 1)].Text(), 38 + 19 * j, 12 + top);
  WriteTextAt(222, 18 + top, word.reading.Text());
  WriteTextAt(392, 18 + top, MeaningText(word));
}

// Draws the page's words until the page or the source ends, or until a key
// is waiting: that key is left for the next read, so a person can page on
// without waiting for the page to finish.
void DrawPage(int page, int count) {
  ClearGraphicsScreen();
  WriteTextAt(10, 18, "page");
  WriteTextAt(10, 30, RightAligned(page, 4));
  for (int line = 1; line <= wordsPerPage; ++line) {
    int record = (page - 1) * wordsPerPage + line;
    if (record > count) break;
    WordRecordBytes bytes{};
    SeekRecord(SourceFile(), record);
    ReadRecord(SourceFile(), bytes);
    programState.currentWord = DecodeWordRecord(bytes);
    DrawWordLine(line);
    if (KeyWaiting()) break;
  }
}

}  // namespace

void ShowWordPages() {
  int count = SourceCount();
  int pages = (count - 1) / wordsPerPage + 1;  // truncated toward zero: no words still make one page
  WriteIntroduction(pages);
  std::string entry;
  ReadLineText(entry, 2, 65, 11);
  std::optional<int16_t> number = ConvertTypedNumber(entry);
  if (!number || *number < 1 || *number > pages) {
    WriteLine();
    WriteLine();
    WriteLine("       This is not a number, or there is no page with that number.");
    WriteLine("       Press any key to return to the main menu.");
    ErrorBeep();
    ReadLastKey();
    return;
  }
  int page = *number;
  SetGraphicColours();
  bool redraw = true;
  for (;;) {
    if (redraw) DrawPage(page, count);
    redraw = true;
    switch (ReadLastKey()) {
      case 'n':
        if (page < pages) {
          ++page;
        } else {
          ErrorBeep();
          redraw = false;
        }
        break;
      case 'p':
        if (page > 1) {
          --page;
        } else {
          ErrorBeep();
          redraw = false;
        }
        break;
      case 'q':
        EnterTextMode();
        return;
      default:
        break;
    }
  }
}
