// The two line editors and IntToText.
#include <gtest/gtest.h>

#include "common/line_input.h"
#include "common/program_state.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/snapshot.h"
#include "platform/platform.h"
#include "support/session.h"

namespace {

// Starts every graphic-editor test the same way: graphics mode, error beep on, and an entry of
// "old" read at x 100, y 200. The first test expects exactly "abc" back, so the starting text is
// not kept.
std::string Graphic(int maximum) {
  EnterGraphicsMode();
  programState.beepOnError = 'y';
  std::string entry = "old";
  ReadLineGraphic(entry, maximum, 100, 200);
  return entry;
}

// With a maximum of 3, the keys a, b and c fill the entry. The fourth key, d, ends the input at
// once with one beep and is left in lastKey. X stays unread in the queue, which shows that the
// editor did not wait for Return.
TEST(ReadLineGraphic, EndsAtTheKeyBeyondTheMaximumWithABeep) {
  ScopedHeadless run("abcdX");
  EXPECT_EQ(Graphic(3), "abc");
  EXPECT_EQ(programState.lastKey, 'd');
  EXPECT_EQ(run.Count("tone 640"), 1);
  EXPECT_EQ(run.FrontEnd().KeysLeft(), 1u);  // no Return was needed
}

// The keys are a, b, backspace, c, Return. The backspace repaints the band from x 100 to 500 and y
// 200 to 240 in the background colour 1. The pixel at 500,239 is inside the band and is cleared;
// the one at 501,241 is outside it and keeps colour 4. The entry is drawn four times: a, ab, a
// after the band, and ac. The fill style is left empty.
TEST(ReadLineGraphic, BackspaceClearsTheBandOnceAndRedraws) {
  ScopedHeadless run("ab\\bc\\r");
  EnterGraphicsMode();
  programState.graphicBackground = 1;
  SetBackgroundColour(1);
  PutPixel(500, 239, 4);  // inside the band (100..500, 200..240)
  PutPixel(501, 241, 4);  // outside it
  std::string entry;
  ReadLineGraphic(entry, 3, 100, 200);
  EXPECT_EQ(entry, "ac");
  EXPECT_EQ(GetPixel(500, 239), 1);
  EXPECT_EQ(GetPixel(501, 241), 4);
  const auto& texts = Screen().texts;
  ASSERT_EQ(texts.size(), 4u);  // a, ab, a (after the band), ac
  EXPECT_EQ(texts[2].text, "a");
  EXPECT_EQ(texts[3].text, "ac");
  EXPECT_EQ(Screen().fillStyle, FillStyle::Empty);
}

// A backspace on the empty entry makes no tone. Esc is taken as an ordinary character, so the
// entry becomes Esc followed by "12".
TEST(ReadLineGraphic, BackspaceFirstAndEscAreHarmless) {
  ScopedHeadless run("\\b\\e12\\r");
  std::string entry;
  EnterGraphicsMode();
  ReadLineGraphic(entry, 3, 0, 0);
  EXPECT_EQ(entry, "\x1b" "12");
  EXPECT_EQ(run.Count("tone 640"), 0);
}

// With a limit of 2, the key '3' beeps once and is dropped, and the editor still waits for Return.
// The echo starts at column 41 of row 11, so index 10 holds 40 spaces and then "12". The cursor
// ends at row 12, column 1.
TEST(ReadLineText, BeepsAtTheLimitAndKeepsWaiting) {
  ScopedHeadless run("123\\r");
  programState.beepOnError = 'y';
  std::string entry;
  ReadLineText(entry, 2, 41, 11);
  EXPECT_EQ(entry, "12");
  EXPECT_EQ(run.Count("tone 640"), 1);
  EXPECT_EQ(TextRows(Screen())[10], std::string(40, ' ') + "12");
  EXPECT_EQ(CursorRow(), 12);  // each echo ends with a line break
  EXPECT_EQ(CursorColumn(), 1);
}

// The first backspace finds the entry empty and gives the only tone. The second one erases the b
// by writing a space over it, so row 3 shows just "a".
TEST(ReadLineText, BackspaceErasesWithASpaceAndBeepsWhenEmpty) {
  ScopedHeadless run("\\bab\\b\\r");
  programState.beepOnError = 'y';
  std::string entry;
  ReadLineText(entry, 5, 1, 3);
  EXPECT_EQ(entry, "a");
  EXPECT_EQ(run.Count("tone 640"), 1);
  EXPECT_EQ(TextRows(Screen())[2], "a");
}

// The window covers rows 10 to 13, and the entry sits on its last row, 13. Each echo's line break
// scrolls the window up one row. After two echoes, "x" is on row 11 (index 10), "xy" is on row 12
// (index 11), and "top" has left the window.
TEST(ReadLineText, AnEntryOnTheWindowsLastRowScrollsWithEveryEcho) {
  ScopedHeadless run("xy\\r");
  SetTextWindow(1, 10, 80, 13);
  MoveCursor(1, 1);
  WriteText("top");
  std::string entry;
  ReadLineText(entry, 5, 1, 4);
  auto rows = TextRows(Screen());
  EXPECT_EQ(rows[9], "");  // "top" scrolled out of the window by two echoes
  EXPECT_EQ(rows[10], "x");
  EXPECT_EQ(rows[11], "xy");
}

// In both editors, a Return as the first key replaces the entry "x" with the empty string.
TEST(ReadLine, ReturnFirstGivesTheEmptyEntry) {
  ScopedHeadless run("\\r\\r");
  std::string entry = "x";
  ReadLineText(entry, 5, 1, 1);
  EXPECT_EQ(entry, "");
  EnterGraphicsMode();
  entry = "x";
  ReadLineGraphic(entry, 5, 0, 0);
  EXPECT_EQ(entry, "");
}

// The keys s, e, backspace, c, r, e, t leave "scret". Only five stars are drawn, one for each
// character kept, and the letters themselves never appear.
TEST(ReadLineMasked, EchoesStarsOnly) {
  ScopedHeadless run("se\\bcret\\r");
  std::string entry;
  ReadLineMasked(entry, 8, 1, 3);
  EXPECT_EQ(entry, "scret");
  EXPECT_EQ(TextRows(Screen())[2], "*****");
}

// IntToText has no leading blanks, and the minus sign sits directly before the digits.
TEST(IntToText, HasNoPaddingAndAMinusSign) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-5), "-5");
  EXPECT_EQ(IntToText(32767), "32767");
}

}  // namespace
