// A test program for the window: it loads a data set, draws glyphs at both
// sizes and texts in both fonts through the platform, writes the frame
// buffer (one palette code per pixel) to FRAMEFILE, and then reads keys
// until Esc, writing each byte read in hexadecimal to standard output.
//   tangocho_glyph_window DATASET FRAMEFILE
#include <cstdio>
#include <fstream>
#include <string>

#include "common/program_state.h"
#include "control/startup.h"
#include "frontends/sdl/sdl_front_end.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"

namespace {

void DrawGlyphScreen() {
  programState.graphicBackground = 1;
  programState.graphicColour = 14;
  SetGraphicColours();
  WriteTextAt(40, 40, "Glyphs, large and small");
  for (int k = 1; k <= 12; ++k) {
    DrawGlyphLarge(std::to_string(k), 40 + (k - 1) * 40, 80);
    DrawGlyphSmall(std::to_string(k), 40 + (k - 1) * 24, 140);
  }
  SetDrawColour(12);
  SetGraphicsFont(GraphicsFont::Stroked4);
  WriteTextAt(40, 200, "Kanji");
  SetDrawColour(15);
  DrawRectangle(20, 20, 619, 459);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tangocho_glyph_window DATASET FRAMEFILE\n");
    return 2;
  }
  std::string error;
  auto frontEnd = MakeSdlFrontEnd(1, false, {argv[1]}, error);
  if (!frontEnd) {
    std::fprintf(stderr, "tangocho_glyph_window: %s\n", error.c_str());
    return 1;
  }
  SetFrontEnd(frontEnd.get());
  ResetPlatform();
  ResetProgramState();
  int code = 0;
  try {
    programState.dataSetName = argv[1];
    LoadDataSet();
    DrawGlyphScreen();
    const auto& frame = Screen().frame;
    std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(frame.data()),
                                                   static_cast<std::streamsize>(frame.size()));
    std::printf("ready\n");
    std::fflush(stdout);
    while (ReadLastKey() != 27) {
      std::printf("%02x\n", static_cast<unsigned char>(programState.lastKey));
      std::fflush(stdout);
    }
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  ResetProgramState();
  SetFrontEnd(nullptr);
  return code;
}
