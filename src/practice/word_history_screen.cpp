/*
 * Shows a word's history on a cleared graphics screen, then puts back the screen that was saved
 * before. DrawHistory lays out one block per drill from ReadWordHistory, each with a card line
 * from CardLine and past answers whose times ShortTime cuts. If the history fails, its message is
 * shown instead of the blocks.
 */
#include "practice/word_history_screen.h"

#include <cstdio>
#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "practice/review_questions.h"
#include "review/review.h"

namespace {

// drillNames[d] labels drills[d]: the two are matched by index only.
const char* const drillNames[3] = {"Reading Japanese", "Japanese to English", "English to Japanese"};
constexpr int blockHeight = 128;

// "2026-12-12T21:05:09+01:00" as "2026-12-12 21:05".
std::string ShortTime(const std::string& iso) {
  // The date is taken from characters 0 to 9 and the hour and minute from 11 to 15; a shorter time
  // is shown whole.
  if (iso.size() < 16) return iso;
  return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

std::string CardLine(const DrillHistory& drill) {
  if (!drill.hasCard) return "Not asked in this drill yet.";
  // snprintf cuts the line at 160 bytes instead of writing past the buffer.
  char text[160];
  std::snprintf(text, sizeof text, "stability %.1f days, difficulty %.2f, %lld %s, %lld %s", drill.stability,
                drill.difficulty, static_cast<long long>(drill.answers), drill.answers == 1 ? "answer" : "answers",
                static_cast<long long>(drill.lapses), drill.lapses == 1 ? "lapse" : "lapses");
  return text;
}

void DrawHistory(const std::array<DrillHistory, 3>& drills) {
  const WordRecord& word = programState.currentWord;
  WriteTextAt(20, 20, "The history of  " + WithoutPadding(word.reading.Text()) + "  = " + WithoutPadding(MeaningText(word)));
  DrawLine(20, 38, 620, 38);
  for (size_t d = 0; d < 3; ++d) {
    const DrillHistory& drill = drills[d];
    // Blocks start at 50, 178 and 306. Each has its title, then the card line at +12, then answers
    // from +26 in 10-pixel rows, so ten answer rows reach +116.
    const int y = 50 + blockHeight * static_cast<int>(d);
    WriteTextAt(20, y, std::string(drillNames[d]) + (drill.hasCard ? "   due " + DayDate(drill.dueDay) : ""));
    WriteTextAt(36, y + 12, CardLine(drill));
    int row = y + 26;
    for (const PastAnswer& answer : drill.lastAnswers) {
      WriteTextAt(36, row, ShortTime(answer.time) + "   " + (answer.right ? "right" : "wrong") + "   " + answer.answer);
      row += 10;
    }
  }
}

}  // namespace

void ShowWordHistory(int16_t word) {
  const VirtualScreen verdict = Screen();
  ClearGraphicsScreen();
  SetGraphicsFont(GraphicsFont::Bitmap8);
  try {
    DrawHistory(ReadWordHistory(word));
  } catch (const HistoryError& error) {
    WriteTextAt(20, 155, error.what());
  }
  WriteTextAt(20, 450, "Press any key to return to the question.");
  ReadLastKey();
  // The verdict screen as it was, pixels, texts and font.
  RestoreScreen(verdict);
}
