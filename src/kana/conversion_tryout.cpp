#include "kana/conversion_tryout.h"

#include <string>

#include "common/line_input.h"
#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"

void ConversionTryout() {
  SetGraphicColours();
  do {
    ClearGraphicsScreen();
    // The 8x8 font is selected here on every pass: by the mode switch at
    // first, by the step before the key afterwards.
    WriteTextAt(20, 20, "[ Undocumented Feature 1 ]");
    WriteTextAt(20, 70, "Roomaji:");
    WriteTextAt(20, 130, "Hiragana:");
    SetGraphicsFont(GraphicsFont::Stroked4);
    std::string typed;
    ReadLineGraphic(typed, 20, 126, 55);
    SetGraphicsFont(GraphicsFont::Bitmap8);
    ShowHiragana(typed, 126, 115);
    ReadLastKey();
  } while (programState.lastKey != 'q');
  EnterTextMode();
}
