#pragma once
// The 80x25 text console: a window, a cursor and colours. Columns and rows
// count from 1 within the current window.
#include <string_view>

void SetTextWindow(int left, int top, int right, int bottom);
void ClearWindow();
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
// Character colour from the low four bits; 16 and above blink.
void SetTextColour(int colour);
// Background from the low three bits.
void SetTextBackground(int colour);
// Writes at the cursor; a line break on the window's last row scrolls it.
void WriteText(std::string_view text);
void WriteLine(std::string_view text = {});
