/*
 * Edits a 16x16 glyph bitmap shown twice: as 20-pixel cells of a drawn grid and as an actual-size
 * preview beside it. PixelEditor works on a copy of the caller's bitmap and moves an outlined
 * cursor with the number keys. It toggles, clears or shifts dots, repainting through DrawDot so
 * that grid, preview and copy agree. Only 's' copies the dots back.
 */
#include "authoring/pixel_editor.h"

#include "common/program_state.h"
#include "platform/platform.h"

namespace {

constexpr int previewLeft = 353;
constexpr int previewTop = 3;

// Dot (x, y): the inside of its cell and its preview pixel, set or clear.
void DrawDot(int x, int y, bool on) {
  const ProgramState& s = programState;
  if (on) {
    SetFillStyle(FillStyle::Solid, s.graphicColour);
  } else {
    SetFillStyle(FillStyle::Empty, s.graphicColour);
  }
  FillBar(20 * x - 19, 20 * y - 19, 20 * x - 1, 20 * y - 1);
  // Dot (1,1) lands at (354,4) and dot (16,16) at (369,19), both inside the rectangle drawn from
  // (350,0) to (373,23).
  PutPixel(previewLeft + x, previewTop + y, on ? s.graphicColour : s.graphicBackground);
}

void DrawEditorScreen(const GlyphBitmap& working) {
  SetDrawColour(programState.graphicColour);
  for (int i = 0; i <= 16; ++i) {
    DrawLine(20 * i, 0, 20 * i, 320);
    DrawLine(0, 20 * i, 320, 20 * i);
  }
  DrawRectangle(350, 0, 373, 23);
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 16; ++y)
      if (working.At(x, y)) DrawDot(x, y, true);
  WriteTextAt(350, 125, "Use number keys to move the cursor:");
  WriteTextAt(350, 145, "     8 to move up,");
  WriteTextAt(350, 165, "     2 to move down,");
  WriteTextAt(350, 185, "     4 to move left,");
  WriteTextAt(350, 205, "     6 to move right,");
  WriteTextAt(350, 225, "and  5 to alter a pixel.");
  WriteTextAt(350, 255, "Press # to clear completely,");
  WriteTextAt(350, 285, "      s to save and quit,");
  WriteTextAt(350, 315, "and   q to quit without saving.");
}

// After a shift every cell and preview pixel shows the working copy again,
// so the screen shows the dots that 's' will save.
void RedrawDots(const GlyphBitmap& working) {
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 16; ++y) DrawDot(x, y, working.At(x, y));
}

void ShiftLeft(GlyphBitmap& b) {
  // Runs left to right so each column is read before it is overwritten; freed column 16 is then
  // cleared.
  for (int x = 1; x <= 15; ++x)
    for (int y = 1; y <= 16; ++y) b.Set(x, y, b.At(x + 1, y));
  for (int y = 1; y <= 16; ++y) b.Set(16, y, false);
}

void ShiftRight(GlyphBitmap& b) {
  // Runs right to left for the same reason, so column 1 is the one freed.
  for (int x = 16; x >= 2; --x)
    for (int y = 1; y <= 16; ++y) b.Set(x, y, b.At(x - 1, y));
  for (int y = 1; y <= 16; ++y) b.Set(1, y, false);
}

void ShiftUp(GlyphBitmap& b) {
  for (int y = 1; y <= 15; ++y)
    for (int x = 1; x <= 16; ++x) b.Set(x, y, b.At(x, y + 1));
  for (int x = 1; x <= 16; ++x) b.Set(x, 16, false);
}

void ShiftDown(GlyphBitmap& b) {
  for (int y = 16; y >= 2; --y)
    for (int x = 1; x <= 16; ++x) b.Set(x, y, b.At(x, y - 1));
  for (int x = 1; x <= 16; ++x) b.Set(x, 1, false);
}

}  // namespace

bool InGrid(int v) { return v >= 1 && v <= 16; }

void DrawCellCursor(int x, int y, int colour) {
  SetDrawColour(colour);
  // The outline sits one pixel inside DrawDot's fill: for x = 1 it spans 2..18, within the filled
  // 1..19.
  int left = 20 * x - 18, top = 20 * y - 18, right = 20 * x - 2, bottom = 20 * y - 2;
  DrawLine(left, top, right, top);
  DrawLine(left, top, left, bottom);
  DrawLine(left, bottom, right, bottom);
  DrawLine(right, top, right, bottom);
}

void PixelEditor(GlyphBitmap& bitmap) {
  const ProgramState& s = programState;
  // Edits go only to this copy until 's' assigns it back.
  GlyphBitmap working = bitmap;
  DrawEditorScreen(working);
  int x = 1, y = 1;
  for (;;) {
    // The cursor contrasts with its cell; it is hidden in the cell's own colour.
    bool set = working.At(x, y);
    DrawCellCursor(x, y, set ? s.graphicBackground : s.graphicColour);
    char key = ReadLastKey();
    if (key == 's' || key == 'q') {
      if (key == 's') bitmap = working;
      // When the cell was set, the cursor was last drawn in the background colour, so the drawing
      // colour is restored before leaving.
      SetDrawColour(s.graphicColour);
      return;
    }
    // The outline is redrawn in the cell's own colour before any move or change, so no trace
    // remains. `set` was read before the key, so a toggle flips the value the cursor was drawn
    // for.
    DrawCellCursor(x, y, set ? s.graphicColour : s.graphicBackground);
    switch (key) {
      case '8':
        // A move that would leave 1..16 is ignored without a beep.
        if (InGrid(y - 1)) --y;
        break;
      case '2':
        if (InGrid(y + 1)) ++y;
        break;
      case '4':
        if (InGrid(x - 1)) --x;
        break;
      case '6':
        if (InGrid(x + 1)) ++x;
        break;
      case '5':
        // The copy and the screen flip together. The next loop draws the cursor in the colour
        // contrasting with the new value.
        working.Set(x, y, !set);
        DrawDot(x, y, !set);
        break;
      case '#':
        for (int cx = 1; cx <= 16; ++cx)
          for (int cy = 1; cy <= 16; ++cy) {
            working.Set(cx, cy, false);
            DrawDot(cx, cy, false);
          }
        break;
      case 'l':
        ShiftLeft(working);
        RedrawDots(working);
        break;
      case 'r':
        ShiftRight(working);
        RedrawDots(working);
        break;
      case 'u':
        ShiftUp(working);
        RedrawDots(working);
        break;
      case 'd':
        ShiftDown(working);
        RedrawDots(working);
        break;
      default:
        break;  // the editor has no wrong keys
    }
  }
}
