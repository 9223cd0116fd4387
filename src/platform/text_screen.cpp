/*
 * Writes characters into the shared VirtualScreen's text cells and keeps the cursor inside the
 * current window. A character past the right edge wraps to the next row, and a line feed on the
 * bottom row scrolls only the window. The screen keeps positions from 1 in screen coordinates, and
 * the public calls convert to and from window coordinates. Writes and clears tell the front end
 * the screen changed.
 */
#include "platform/text_screen.h"

#include "platform/front_end.h"
#include "platform/virtual_screen.h"

namespace {

void ScrollWindowUp(VirtualScreen& s) {
  // Row r+1 is copied into row r for the rows of the window only, then the freed bottom row is
  // blanked in the current attribute.
  for (int row = s.windowTop; row < s.windowBottom; ++row)
    for (int col = s.windowLeft; col <= s.windowRight; ++col) s.cells[row - 1][col - 1] = s.cells[row][col - 1];
  for (int col = s.windowLeft; col <= s.windowRight; ++col)
    s.cells[s.windowBottom - 1][col - 1] = TextCell{' ', s.textAttribute};
}

void LineFeed(VirtualScreen& s) {
  if (s.cursorRow >= s.windowBottom) {
    ScrollWindowUp(s);
  } else {
    ++s.cursorRow;
  }
}

void PutCharacter(VirtualScreen& s, char c) {
  switch (c) {
    case '\r':
      s.cursorColumn = s.windowLeft;
      return;
    case '\n':
      LineFeed(s);
      return;
    case '\b':
      if (s.cursorColumn > s.windowLeft) --s.cursorColumn;
      return;
    case '\a':
      return;
    default:
      break;
  }
  s.cells[s.cursorRow - 1][s.cursorColumn - 1] = TextCell{static_cast<uint8_t>(c), s.textAttribute};
  if (++s.cursorColumn > s.windowRight) {
    s.cursorColumn = s.windowLeft;
    LineFeed(s);
  }
}

}  // namespace

void SetTextWindow(int left, int top, int right, int bottom) {
  // An invalid window is ignored and leaves window and cursor as they were.
  if (left < 1 || top < 1 || right > textColumns || bottom > textRows || left > right || top > bottom) return;
  VirtualScreen& s = MutableScreen();
  s.windowLeft = left;
  s.windowTop = top;
  s.windowRight = right;
  s.windowBottom = bottom;
  s.cursorColumn = left;
  s.cursorRow = top;
}

void ClearWindow() {
  VirtualScreen& s = MutableScreen();
  for (int row = s.windowTop; row <= s.windowBottom; ++row)
    for (int col = s.windowLeft; col <= s.windowRight; ++col)
      s.cells[row - 1][col - 1] = TextCell{' ', s.textAttribute};
  s.cursorColumn = s.windowLeft;
  s.cursorRow = s.windowTop;
  CurrentFrontEnd().ScreenChanged();
}

void MoveCursor(int column, int row) {
  VirtualScreen& s = MutableScreen();
  // From window to screen coordinates: with the window at column 11, row 6, MoveCursor(3, 2) goes
  // to screen column 13, row 7.
  int c = s.windowLeft + column - 1;
  int r = s.windowTop + row - 1;
  // A position outside the window leaves the cursor where it is, as the console did.
  if (column < 1 || row < 1 || c > s.windowRight || r > s.windowBottom) return;
  s.cursorColumn = c;
  s.cursorRow = r;
}

int CursorColumn() { return Screen().cursorColumn - Screen().windowLeft + 1; }
int CursorRow() { return Screen().cursorRow - Screen().windowTop + 1; }

void SetTextColour(int colour) {
  VirtualScreen& s = MutableScreen();
  int blink = colour >= 16 ? 0x80 : 0x00;  // every colour from 16 up, not only those with bit 4
  // The background bits stay: attribute 0x17 with colour 20 becomes 0x94, which is colour 4
  // blinking on background 1.
  s.textAttribute = static_cast<uint8_t>((s.textAttribute & 0x70) | (colour & 0x0F) | blink);
}

void SetTextBackground(int colour) {
  VirtualScreen& s = MutableScreen();
  s.textAttribute = static_cast<uint8_t>((s.textAttribute & 0x8F) | ((colour & 0x07) << 4));
}

void WriteText(std::string_view text) {
  VirtualScreen& s = MutableScreen();
  for (char c : text) PutCharacter(s, c);
  CurrentFrontEnd().ScreenChanged();
}

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteText("\r\n");
}
