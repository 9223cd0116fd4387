// What the window shows, without a window: the text screen painted with the
// 8x16 font, blinking and the cursor, the graphics screen in the VGA
// colours, the letterbox, the title and the speaker's wave.
#include "frontends/sdl/screen_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "frontends/sdl/square_wave.h"
#include "platform/fonts/fonts.h"
#include "support/fixture.h"

namespace {

constexpr uint32_t yellow = 0xFFFF55;
constexpr uint32_t red = 0xAA0000;
constexpr uint32_t blue = 0x0000AA;

std::vector<uint32_t> PaintText(const VirtualScreen& screen, bool blink, bool cursor) {
  std::vector<uint32_t> pixels(static_cast<size_t>(textPictureWidth * textPictureHeight));
  PaintTextScreen(screen, blink, cursor, pixels);
  return pixels;
}

// The 8x16 dots of one cell: 'F' foreground, '.' background, '?' other.
std::vector<std::string> Cell(const std::vector<uint32_t>& pixels, int column, int row, uint32_t fg, uint32_t bg) {
  std::vector<std::string> rows;
  for (int y = 0; y < 16; ++y) {
    std::string line;
    for (int x = 0; x < 8; ++x) {
      uint32_t p = pixels[static_cast<size_t>(((row - 1) * 16 + y) * textPictureWidth + (column - 1) * 8 + x)];
      line += p == fg ? 'F' : p == bg ? '.' : '?';
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> FontCell(uint8_t character) {
  std::vector<std::string> rows;
  for (uint8_t dots : Font8x16(character)) {
    std::string line;
    for (int x = 0; x < 8; ++x) line += (dots & (0x80 >> x)) != 0 ? 'F' : '.';
    rows.push_back(line);
  }
  return rows;
}

TEST(ScreenPicture, TextCellsInTheirColoursWithBlinkingCharactersAndTheUnderlineCursor) {
  VirtualScreen screen;
  screen.cells[0][0] = TextCell{'A', 0x4E};   // yellow on red
  screen.cells[24][79] = TextCell{0x82, 0x1E};  // é, yellow on blue, bottom right
  screen.cells[2][5] = TextCell{'B', 0xCE};   // blinking yellow on red
  screen.cursorColumn = 10;
  screen.cursorRow = 4;
  screen.cells[3][9] = TextCell{' ', 0x1E};

  auto on = PaintText(screen, true, true);
  EXPECT_EQ(Cell(on, 1, 1, yellow, red), FontCell('A'));
  EXPECT_EQ(Cell(on, 80, 25, yellow, blue), FontCell(0x82));
  EXPECT_EQ(Cell(on, 6, 3, yellow, red), FontCell('B'));
  auto cursorCell = Cell(on, 10, 4, yellow, blue);
  for (int y = 0; y < 16; ++y)
    EXPECT_EQ(cursorCell[y], y == cursorFirstRow || y == cursorLastRow ? "FFFFFFFF" : "........") << y;
  // An untouched cell: a space in light grey on black.
  EXPECT_EQ(Cell(on, 40, 12, 0xAAAAAA, 0x000000), FontCell(' '));

  auto off = PaintText(screen, false, false);
  EXPECT_EQ(Cell(off, 6, 3, yellow, red), FontCell(' '));  // blinked away
  EXPECT_EQ(Cell(off, 1, 1, yellow, red), FontCell('A'));  // not blinking
  EXPECT_EQ(Cell(off, 10, 4, yellow, blue), FontCell(' '));
}

TEST(ScreenPicture, GraphicsScreenInTheVgaColours) {
  VirtualScreen screen;
  screen.graphicsMode = true;
  for (int i = 0; i < 16; ++i) screen.frame[static_cast<size_t>(i * 641)] = static_cast<uint8_t>(i);
  std::vector<uint32_t> pixels(static_cast<size_t>(screenWidth * screenHeight), 0x123456);
  PaintGraphicsScreen(screen, pixels);
  const uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pixels[static_cast<size_t>(i * 641)], vga[i]) << i;
  EXPECT_EQ(pixels.back(), 0x000000u);
}

TEST(ScreenPicture, ShownFrameStretchesTheTextScreenToFourByThreeInPaletteCodes) {
  VirtualScreen screen;
  for (auto& row : screen.cells) row.fill(TextCell{' ', 0x4E});
  screen.cells[0][0] = TextCell{'A', 0x4E};
  screen.cells[24][79] = TextCell{0xDB, 0xCE};  // a full block, blinking: shown
  auto frame = ShownFrame(screen);
  ASSERT_EQ(frame.size(), static_cast<size_t>(screenWidth * screenHeight));
  auto glyph = Font8x16('A');
  std::vector<int> shownRows(16, 0);
  for (int y = 0; y < 19; ++y) {
    ++shownRows[static_cast<size_t>(y * 400 / 480)];
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(frame[static_cast<size_t>(y * screenWidth + x)], (glyph[y * 400 / 480] & (0x80 >> x)) != 0 ? 14 : 4)
          << x << "," << y;
  }
  // Every dot row of the cell is shown, some twice (16 rows in 19.2).
  for (int count : shownRows) EXPECT_GE(count, 1);
  // The block fills its cell from its first row to the last: no cursor is
  // drawn, and the blinking character is shown.
  EXPECT_EQ(frame[static_cast<size_t>(461 * screenWidth + 632)], 14);
  EXPECT_EQ(frame.back(), 14);
  EXPECT_EQ(frame[static_cast<size_t>(460 * screenWidth + 632)], 4);

  screen.graphicsMode = true;
  screen.frame[1234] = 9;
  EXPECT_EQ(ShownFrame(screen), screen.frame);
}

// The picture fills the window at 4:3, centred; at a whole multiple of
// 640x480 (or one within 2 per cent) its pixels are sharp, else smooth.
TEST(ScreenPicture, LetterboxFillsTheWindowAtFourToThreeSharpAtWholeScales) {
  struct Case {
    int width, height;
    PictureArea area;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480, false}},      {1280, 960, {0, 0, 1280, 960, false}},
      {1400, 1000, {33, 0, 1333, 1000, true}},  {1920, 1080, {240, 0, 1440, 1080, true}},
      {1300, 980, {10, 10, 1280, 960, false}},  {800, 600, {0, 0, 800, 600, true}},
      {800, 480, {80, 0, 640, 480, false}},     {640, 900, {0, 210, 640, 480, false}},
      {1366, 768, {171, 0, 1024, 768, true}},   {2560, 1440, {320, 0, 1920, 1440, false}},
      {321, 241, {0, 0, 321, 240, true}},       {600, 300, {100, 0, 400, 300, true}},
      {400, 600, {0, 150, 400, 300, true}},     {0, 0, {0, 0, 0, 0, false}},
  };
  for (const Case& c : cases) {
    PictureArea a = Letterbox(c.width, c.height);
    EXPECT_EQ((std::vector<int>{a.x, a.y, a.width, a.height, a.smooth}),
              (std::vector<int>{c.area.x, c.area.y, c.area.width, c.area.height, c.area.smooth}))
        << c.width << "x" << c.height;
  }
}

// The window opens as large as the usable desktop allows with its frame,
// centred there; --scale N keeps N times 640x480.
TEST(ScreenPicture, DefaultWindowIsTheLargestPictureThatFitsTheDesktopWithItsFrame) {
  struct Case {
    int scale;
    PixelRect usable;
    WindowFrame frame;
    WindowPlacement placement;
  };
  const WindowFrame titleBar{28, 1, 1, 1};
  const Case cases[] = {
      // A laptop's 1366x768 with a panel of 32 at the top: about 960x720.
      {0, {0, 32, 1366, 736}, titleBar, {212, 60, 942, 707}},
      {0, {0, 0, 1920, 1050}, titleBar, {279, 28, 1361, 1021}},
      {0, {0, 0, 1920, 1080}, {}, {240, 0, 1440, 1080}},
      // A whole multiple within 2 per cent is taken for its sharp pixels.
      {0, {0, 0, 1300, 1010}, titleBar, {10, 38, 1280, 960}},
      {0, {0, 0, 640, 480}, titleBar, {19, 28, 601, 451}},
      {0, {0, 0, 100, 80}, titleBar, {1, 28, 160, 120}},
      {0, {1920, 0, 1023, 799}, {}, {1920, 16, 1023, 767}},
      {2, {0, 0, 1366, 768}, titleBar, {43, 28, 1280, 960}},
      {1, {0, 32, 1366, 736}, titleBar, {363, 173, 640, 480}},
  };
  for (const Case& c : cases) {
    WindowPlacement p = DefaultWindowPlacement(c.scale, c.usable, c.frame);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}),
              (std::vector<int>{c.placement.x, c.placement.y, c.placement.width, c.placement.height}))
        << c.usable.width << "x" << c.usable.height << " scale " << c.scale;
  }
}

TEST(ScreenPicture, TitleNamesTheDataSetThatStartUpWillLoad) {
  std::string dir = MakeTempDirectory();
  FixtureDataSet set;
  std::string unit = WriteDataSet(set, dir, "unit3");
  EXPECT_EQ(WindowTitle({unit, "ignored"}), "Tangocho \xE2\x80\x94 " + unit);
  EXPECT_EQ(WindowTitle({dir + "/missing"}), "Tangocho \xE2\x80\x94 " + dir + "/missing");
  EXPECT_EQ(WindowTitle({}), "Tangocho \xE2\x80\x94 busy");
  // A named data set that is missing falls back to busy when busy is there.
  ScopedCurrentDirectory here(dir);
  WriteDataSet(set, dir, "busy");
  EXPECT_EQ(WindowTitle({"missing"}), "Tangocho \xE2\x80\x94 busy");
}

TEST(SquareWave, HasItsFrequencyAndJoinsPiecesWithoutAGap) {
  for (int hertz : {640, 440, 1000, 37}) {
    SquareWave wave(44100, 4000);
    wave.SetFrequency(hertz);
    // One second in uneven pieces.
    std::vector<int16_t> second(44100);
    size_t at = 0;
    for (size_t piece : {1000u, 333u, 20000u}) {
      wave.Fill(std::span<int16_t>(second).subspan(at, piece));
      at += piece;
    }
    wave.Fill(std::span<int16_t>(second).subspan(at));
    int rises = 0;
    for (size_t i = 1; i < second.size(); ++i) {
      ASSERT_TRUE(second[i] == 4000 || second[i] == -4000);
      if (second[i - 1] < 0 && second[i] > 0) ++rises;
    }
    EXPECT_NEAR(rises, hertz, 1) << hertz;
  }
  SquareWave silent(44100, 4000);
  for (int hertz : {0, -5, 30000}) {
    silent.SetFrequency(hertz);
    std::vector<int16_t> samples(100, 7);
    silent.Fill(samples);
    EXPECT_EQ(samples, std::vector<int16_t>(100, 0)) << hertz;
  }
}

}  // namespace
