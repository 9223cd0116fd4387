#include <string>

#include "authoring/authoring.h"
#include "authoring/pixel_editor.h"
#include "common/line_input.h"
#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"

namespace {

// The first slot from 0 up whose code is exactly this key, or -1.
int FindDesignSlot(const std::string& key) {
  const ProgramState& s = programState;
  for (int i = 0; i <= s.highestGlyph && i < static_cast<int>(s.glyphTable.size()); ++i)
    if (s.glyphTable[static_cast<size_t>(i)].code.Text() == key) return i;
  return -1;
}

}  // namespace

void GlyphDesigner() {
  ProgramState& s = programState;
  ClearWindow();
  WriteLine();
  WriteLine("  Select the symbol to be edited - either the syllable, in small letters for");
  WriteLine("  hiragana  or in capital letters for katakana,  or the code for the kanji -");
  WriteLine("  followed by Return.");
  WriteLine();
  WriteLine("  Symbol:");
  std::string entry;
  ReadLineText(entry, 3, 12, 6);
  int i = FindDesignSlot(PadText(entry, 3));
  if (i < 0) {
    ErrorBeep();
    MoveCursor(1, 7);
    WriteLine();
    WriteLine();
    WriteLine("       This is neither a syllable nor the code of a kanji which has");
    WriteLine("       been defined.");
    WriteLine("       Press any key to return to the previous menu.");
    ReadLastKey();
    return;
  }
  SetGraphicColours();
  GlyphRecord buffer = s.glyphTable[static_cast<size_t>(i)];
  GlyphBitmap bitmap = DecodeGlyphHex(buffer.bitmap.Text());
  WriteTextAt(410, 8, buffer.code.Text());
  PixelEditor(bitmap);
  // Whichever key ended the editor, record i is written: after 'q' with the
  // dots it had, in the form the encoder writes.
  buffer.bitmap.Assign(EncodeGlyphHex(bitmap));
  OpenRecordFile(s.glyphFile, s.dataSetName + ".sym", glyphRecordSize);
  SeekRecord(s.glyphFile, i);
  GlyphRecordBytes bytes = EncodeGlyphRecord(buffer);
  WriteRecord(s.glyphFile, bytes);
  // The table changes only once the record is on the disk, so every screen
  // draws the new shape from now on.
  s.glyphTable[static_cast<size_t>(i)].bitmap = buffer.bitmap;
  CloseRecordFile(s.glyphFile);
  EnterTextMode();
}
