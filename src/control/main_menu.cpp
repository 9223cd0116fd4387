/*
 * Drives the main menu loop and its two submenus, sending each key to a drill, the practice source
 * choice, the problem file, the browsing screens, the print files or the password gate. MainMenu
 * redraws the whole menu on every pass, so settings changed inside a choice show at once, and it
 * returns only on 9 or q. When review is the source, each drill row also carries today's due and
 * new counts from the open history. Each submenu reads one offered key and goes back to the main
 * loop after the chosen screen.
 */
#include "control/main_menu.h"

#include <array>
#include <string>

#include "authoring/authoring.h"
#include "browse/explanations.h"
#include "browse/kana_kanji.h"
#include "browse/look_up.h"
#include "browse/word_pages.h"
#include "common/line_input.h"
#include "common/menu_lines.h"
#include "common/program_state.h"
#include "kana/conversion_tryout.h"
#include "platform/platform.h"
#include "practice/japanese_word_drill.h"
#include "practice/meaning_drill.h"
#include "practice/practice_source.h"
#include "practice/problem_file.h"
#include "practice/reading_drill.h"
#include "print/kanji_chart_file.h"
#include "print/word_list_file.h"
#include "review/progress_screen.h"
#include "review/review.h"

namespace {

// Every menu starts this way: the window cleared and the choice instructions between blank lines.
void WriteChoiceHeader() {
  ClearWindow();
  WriteLine();
  WriteChoiceInstructions();
  WriteLine();
}

// Reads keys until one of the offered ones, beeping at the others.
char ReadOfferedKey(const std::string& offered) {
  // The key lands in programState.lastKey, which the loop tests; the offered string pairs each
  // digit with a letter, so either one chooses.
  ReadLastKey();
  while (offered.find(programState.lastKey) == std::string::npos) {
    ErrorBeep();
    ReadLastKey();
  }
  return programState.lastKey;
}

void ShowSubmenu() {
  WriteChoiceHeader();
  WriteLine("  1)   Words, by page");
  WriteLine();
  WriteLine("  2)   Kana and kanji");
  WriteLine();
  WriteLine("  3)   Explanations");
  WriteLine();
  WriteLine("  4)   Look-up a word");
  WriteLine();
  WriteLine("  5)   Progress");
  WriteLine();
  WriteLine("  9)   Quit, and return to the main menu");
  // 9 and q are offered only so that they are accepted; they fall to default and return to the
  // main menu.
  switch (ReadOfferedKey("w1k2e3l4p5q9")) {
    case '1':
    case 'w':
      ShowWordPages();
      break;
    case '2':
    case 'k':
      ShowKanaAndKanji();
      break;
    case '3':
    case 'e':
      ShowExplanations();
      break;
    case '4':
    case 'l':
      LookUpWord();
      break;
    case '5':
    case 'p':
      ShowProgress();
      break;
    default:
      break;
  }
}

void ListSubmenu() {
  WriteChoiceHeader();
  WriteLine("  1)   Words");
  WriteLine();
  WriteLine("  2)   Kanji");
  WriteLine();
  WriteLine("  9)   Quit, and return to the main menu");
  switch (ReadOfferedKey("w1k2q9")) {
    case 'w':
    case '1':
      WriteWordListFile();
      break;
    case 'k':
    case '2':
      WriteKanjiChartFile();
      break;
    default:
      break;
  }
}

// Column 41, where a drill's counts stand while review is the source.
constexpr size_t countsColumn = 41;

// Each drill's "N due, M new today" while review is the source; empty
// strings otherwise, or when the history cannot tell.
std::array<std::string, 3> DrillCounts() {
  std::array<std::string, 3> texts;
  // Without review as the source, or with no history open, all three strings stay empty and the
  // rows are written without counts.
  if (!programState.fromReview || !HistoryOpen()) return texts;
  try {
    const int32_t today = ReviewDayOf(LocalNow());
    // Drills 1 to 3 are cast to ReviewDrill by value and fill texts 0 to 2, the order of menu rows
    // 1 to 3.
    for (int d = 1; d <= 3; ++d) {
      ReviewDayCounts counts = CountReviewDay(static_cast<ReviewDrill>(d), today, false);
      texts[static_cast<size_t>(d - 1)] =
          IntToText(counts.dueNow) + " due, " + IntToText(counts.newLeft) + " new today";
    }
  } catch (const HistoryError&) {
    // The drill itself shows the failure's line when it is chosen.
    texts = {};
  }
  return texts;
}

std::string DrillRow(const std::string& row, const std::string& counts) {
  // The row is padded to countsColumn - 1 characters, so the counts begin in column 41.
  return counts.empty() ? row : PadText(row, countsColumn - 1) + counts;
}

void WriteMainMenu() {
  const ProgramState& s = programState;
  // The counts are worked out on every redraw, so they follow the answers given in a drill just
  // left.
  const std::array<std::string, 3> counts = DrillCounts();
  WriteChoiceHeader();
  WriteLine(DrillRow("  1)   Reading Japanese", counts[0]));
  WriteLine();
  WriteLine(DrillRow("  2)   Japanese to English", counts[1]));
  WriteLine();
  WriteLine(DrillRow("  3)   English to Japanese", counts[2]));
  WriteLine();
  WriteLine("  4)   Choose pages, or the \"problem\" file");
  // Review wins over the problem file when both flags are set; with neither, the page range is
  // shown.
  if (s.fromReview) {
    WriteLine("       (present setting:  review the words that are due)");
  } else if (s.fromProblemFile) {
    WriteLine("       (present setting:  words from the problem file)");
  } else {
    WriteLine("       (present setting:  from page " + IntToText(s.pageFrom) + " to page " + IntToText(s.pageTo) + ")");
  }
  WriteLine();
  WriteLine("  5)   Manage the \"problem\" file");
  WriteLine(s.recordProblems ? "       (present setting:  do record problem words)"
                             : "       (present setting:  do not record problem words)");
  WriteLine();
  WriteLine("  6)   Show  words  or  kana and kanji  or  explanations  on screen");
  WriteLine();
  WriteLine("  7)   List  words  or  kanji  to a file for printing");
  WriteLine();
  WriteLine("  8)   Alter settings, design kana and kanji, edit words");
  WriteLine();
  WriteLine("  9)   Quit the program");
}

}  // namespace

void MainMenu() {
  for (;;) {
    WriteMainMenu();
    // Unlike the submenus, an unknown key does not beep; it falls to default and the menu is drawn
    // again.
    switch (ReadLastKey()) {
      case '1':
      case 'r':
        ReadingDrill();
        break;
      case '2':
      case 'j':
        MeaningDrill();
        break;
      case '3':
      case 'e':
        JapaneseWordDrill();
        break;
      case '4':
      case 'c':
        ChoosePracticeSource();
        break;
      case '5':
      case 'm':
        ManageProblemFile();
        break;
      // x is not in the menu's text, so this key is the only way to the conversion tryout.
      case 'x':
        ConversionTryout();
        break;
      case '6':
      case 's':
        ShowSubmenu();
        break;
      case '7':
      case 'l':
        ListSubmenu();
        break;
      case '8':
      case 'a':
        // Choice 8 passes through PasswordGate before what the menu row names.
        PasswordGate();
        break;
      case '9':
      case 'q':
        return;
      default:
        break;
    }
  }
}
