// What the window draws again after a change: only the changed rectangles,
// and drawing them over the old picture gives exactly the new one.
#include "frontends/sdl/picture_damage.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Paints the whole text picture for one blink and cursor state into a fresh buffer; the repaint
// tests compare against this as the reference.
std::vector<uint32_t> PaintText(const VirtualScreen& screen, bool blink, bool cursor) {
  std::vector<uint32_t> pixels(static_cast<size_t>(textPictureWidth * textPictureHeight));
  PaintTextScreen(screen, blink, cursor, pixels);
  return pixels;
}

// Maps a 1-based cell span onto 8-by-16 pixel cells; for example CellRect(5, 3) is {32, 32, 8,
// 16}.
PixelRect CellRect(int column, int row, int columns = 1, int rows = 1) {
  return {(column - 1) * 8, (row - 1) * 16, columns * 8, rows * 16};
}

TEST(PictureDamage, TextChangesGiveTheCellsThatChangedRowByRow) {
  VirtualScreen screen;
  screen.cursorColumn = 5;
  screen.cursorRow = 3;
  // Cells are indexed [row][column] from 0, so this is column 21 of row 11, the cell that
  // CellRect(21, 11) names when blinking turns off.
  screen.cells[10][20] = TextCell{'B', 0x8F};  // blinking
  // Every case compares against this baseline, which has both blinking and the cursor showing.
  const ShownText shown = TextAsShown(screen, true, true);

  struct Case {
    const char* what;
    void (*change)(VirtualScreen&);
    bool blink, cursor;
    std::vector<PixelRect> rects;
  };
  // Changed cells on a row merge into one span from the first to the last. The cursor moving from
  // column 5 to 9 gives five cells. A cursor on row 26, below the 25 rows, leaves only its old
  // cell changed.
  const Case cases[] = {
      {"nothing", [](VirtualScreen&) {}, true, true, {}},
      {"the cursor blinks off", [](VirtualScreen&) {}, true, false, {CellRect(5, 3)}},
      {"characters blink off", [](VirtualScreen&) {}, false, true, {CellRect(21, 11)}},
      {"the cursor moves along its row",
       [](VirtualScreen& s) { s.cursorColumn = 9; }, true, true, {CellRect(5, 3, 5)}},
      {"the cursor moves to another row",
       [](VirtualScreen& s) { s.cursorRow = 7; }, true, true, {CellRect(5, 3), CellRect(5, 7)}},
      {"a character and a colour on one row",
       [](VirtualScreen& s) {
         // cells[0][2] is column 3; the colour change at column 31 widens the span to 31 - 3 + 1 =
         // 29 cells.
         s.cells[0][2].character = 'x';
         s.cells[0][30].attribute = 0x1E;
       },
       true, true, {CellRect(3, 1, 29)}},
      {"the same span on rows next to each other is one rectangle",
       [](VirtualScreen& s) {
         // Rows 14 to 17 from 0 are rows 15 to 18; the same one-cell span on four adjacent rows
         // merges into one rectangle four cells tall.
         for (int row = 14; row <= 17; ++row) s.cells[row][40].character = '#';
       },
       true, true, {CellRect(41, 15, 1, 4)}},
      {"a cleared screen",
       [](VirtualScreen& s) {
         // A change in every cell gives a single rectangle of all 80 columns by 25 rows.
         for (auto& row : s.cells) row.fill(TextCell{' ', 0x17});
       },
       true, true, {CellRect(1, 1, 80, 25)}},
      {"a cursor off the screen shows nowhere",
       [](VirtualScreen& s) { s.cursorRow = 26; }, true, true, {CellRect(5, 3)}},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so every case starts from the same baseline.
    VirtualScreen changed = screen;
    c.change(changed);
    EXPECT_EQ(ChangedTextRects(shown, TextAsShown(changed, c.blink, c.cursor)), c.rects) << c.what;
  }
}

TEST(PictureDamage, RepaintingTheChangedTextRectanglesGivesTheNewPicture) {
  // A fixed seed makes every run take the same 200 steps, so a failing step number can be
  // reproduced.
  std::mt19937 random(7);
  VirtualScreen screen;
  bool blink = true;
  bool cursor = true;
  // The buffer is fully painted only once; after that each step repaints just the changed
  // rectangles over the previous picture.
  std::vector<uint32_t> pixels = PaintText(screen, blink, cursor);
  ShownText shown = TextAsShown(screen, blink, cursor);
  for (int step = 0; step < 200; ++step) {
    // Each step makes 0 to 3 cell changes with random characters and attributes, so attributes
    // that blink can appear too.
    int changes = static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      TextCell& cell = screen.cells[random() % textRows][random() % textColumns];
      cell.character = static_cast<uint8_t>(random());
      cell.attribute = static_cast<uint8_t>(random());
    }
    if (random() % 3 == 0) {
      // The cursor moves to a 1-based column and row inside the screen.
      screen.cursorColumn = static_cast<int>(random() % textColumns) + 1;
      screen.cursorRow = static_cast<int>(random() % textRows) + 1;
    }
    if (random() % 2 == 0) cursor = !cursor;
    if (random() % 4 == 0) blink = !blink;
    ShownText now = TextAsShown(screen, blink, cursor);
    for (const PixelRect& rect : ChangedTextRects(shown, now)) PaintTextRect(screen, blink, cursor, rect, pixels);
    // shown must track what was last painted, or the next diff would be taken against an older
    // state and miss changes.
    shown = now;
    ASSERT_EQ(pixels, PaintText(screen, blink, cursor)) << "step " << step;
  }
}

TEST(PictureDamage, RepaintingTheChangedFrameRectanglesGivesTheNewPicture) {
  VirtualScreen screen;
  screen.graphicsMode = true;
  std::vector<uint32_t> pixels(static_cast<size_t>(screenWidth * screenHeight));
  // In graphics mode the frame holds one palette code per pixel, screenWidth codes per row, and is
  // painted from that frame.
  PaintGraphicsScreen(screen, pixels);
  std::vector<uint8_t> shown = screen.frame;
  EXPECT_TRUE(ChangedFrameRects(shown, screen.frame, screenWidth).empty());

  // One pixel; two separate bands; a band whose rows change in different
  // columns covers them all.
  screen.frame[static_cast<size_t>(100 * screenWidth + 200)] = 14;
  // The single changed pixel at x 200, y 100 gives a 1-by-1 rectangle.
  EXPECT_EQ(ChangedFrameRects(shown, screen.frame, screenWidth), (std::vector<PixelRect>{{200, 100, 1, 1}}));
  screen.frame[static_cast<size_t>(101 * screenWidth + 10)] = 3;
  screen.frame[static_cast<size_t>(479 * screenWidth + 639)] = 1;
  // Rows 100 and 101 are adjacent, so they form one band from x 10 to x 200, which is 191 wide and
  // 2 tall. Row 479 is separated from them by unchanged rows, so it gets a rectangle of its own.
  EXPECT_EQ(ChangedFrameRects(shown, screen.frame, screenWidth),
            (std::vector<PixelRect>{{10, 100, 191, 2}, {639, 479, 1, 1}}));

  std::mt19937 random(11);
  for (int step = 0; step < 50; ++step) {
    int changes = static_cast<int>(random() % 6);
    for (int i = 0; i < changes; ++i) {
      int x = static_cast<int>(random() % screenWidth);
      int y = static_cast<int>(random() % screenHeight);
      // Each change is a run of 1 to 40 pixels on one row, cut short at the right edge.
      int width = static_cast<int>(random() % 40) + 1;
      for (int dx = 0; dx < width && x + dx < screenWidth; ++dx)
        screen.frame[static_cast<size_t>(y * screenWidth + x + dx)] = static_cast<uint8_t>(random() % 16);
    }
    for (const PixelRect& rect : ChangedFrameRects(shown, screen.frame, screenWidth))
      PaintGraphicsRect(screen, rect, pixels);
    // The frame drawn so far becomes the baseline for the next diff.
    shown = screen.frame;
    std::vector<uint32_t> whole(pixels.size());
    PaintGraphicsScreen(screen, whole);
    ASSERT_EQ(pixels, whole) << "step " << step;
  }
}

// Every window pixel of the area shows the picture pixel the mapping names;
// a picture rectangle's window rectangle holds exactly the window pixels
// that show it; drawing rectangles one by one gives the whole drawing.
TEST(PictureDamage, ScalingIntoTheWindowDrawsEachRectangleWhereTheWholePictureWouldBe) {
  const int pictureWidth = textPictureWidth;
  const int pictureHeight = textPictureHeight;
  std::vector<uint32_t> picture(static_cast<size_t>(pictureWidth * pictureHeight));
  // Every pixel gets a different-looking 24-bit value, so a pixel taken from the wrong place in
  // the picture would show up.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  // The pieces are the first and last text cells, a block of cells, a single pixel, and a tall
  // narrow strip.
  const PixelRect pieces[] = {{0, 0, 8, 16}, {632, 384, 8, 16}, {8, 16, 72, 32}, {320, 200, 1, 1}, {300, 100, 5, 290}};
  // The areas are the picture's own size, double size, an offset of 80, and an offset area at a
  // scale that is not a whole number.
  for (PictureArea area : {PictureArea{0, 0, 640, 480}, PictureArea{0, 0, 1280, 960}, PictureArea{80, 0, 640, 480},
                           PictureArea{3, 7, 333, 250}}) {
    // The window is five pixels larger than the area on the right and at the bottom, so any pixel
    // drawn beyond the area would change the comparison.
    const int windowWidth = area.x + area.width + 5;
    const int windowHeight = area.y + area.height + 5;
    std::vector<uint32_t> whole(static_cast<size_t>(windowWidth * windowHeight), 0);
    auto at = [&](std::vector<uint32_t>& window, int x, int y) {
      // Gives a byte pointer to one window pixel; the stride passed beside it is the window width
      // times 4 bytes.
      return reinterpret_cast<uint8_t*>(&window[static_cast<size_t>(y * windowWidth + x)]);
    };
    PixelRect all = WindowRectOf({0, 0, pictureWidth, pictureHeight}, pictureWidth, pictureHeight, area);
    EXPECT_EQ(all, (PixelRect{area.x, area.y, area.width, area.height}));
    // The destination pointer is the target's top-left corner, not the window origin;
    // ScaleIntoWindow writes relative to that corner.
    ScaleIntoWindow(picture, pictureWidth, pictureHeight, area, all, at(whole, all.x, all.y), windowWidth * 4);
    // Nearest-pixel mapping uses integer division: with a 333-wide area, window x 1 shows picture
    // x 640 / 333 = 1.
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x)
        ASSERT_EQ(whole[static_cast<size_t>((area.y + y) * windowWidth + area.x + x)],
                  picture[static_cast<size_t>(y * pictureHeight / area.height * pictureWidth +
                                              x * pictureWidth / area.width)])
            << x << "," << y;

    std::vector<uint32_t> parts(whole.size(), 0);
    std::vector<uint32_t> expected(whole.size(), 0);
    for (const PixelRect& piece : pieces) {
      PixelRect target = WindowRectOf(piece, pictureWidth, pictureHeight, area);
      for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
          int px = (x - area.x) * pictureWidth / area.width;
          int py = (y - area.y) * pictureHeight / area.height;
          bool shows = px >= piece.x && px < piece.x + piece.width && py >= piece.y && py < piece.y + piece.height;
          bool inside = x >= target.x && x < target.x + target.width && y >= target.y && y < target.y + target.height;
          // The target must contain exactly the window pixels whose mapped picture pixel lies
          // inside the piece, no more and no fewer.
          ASSERT_EQ(inside, shows) << x << "," << y << " in the area " << area.width << "x" << area.height;
          size_t i = static_cast<size_t>(y * windowWidth + x);
          // Builds the expected result from the whole drawing, limited to the pixels that each
          // piece should cover.
          if (inside) expected[i] = whole[i];
        }
      ScaleIntoWindow(picture, pictureWidth, pictureHeight, area, target, at(parts, target.x, target.y),
                      windowWidth * 4);
    }
    // Drawing piece by piece must give the same pixels as the whole drawing inside the targets and
    // leave everything else at 0.
    EXPECT_EQ(parts, expected) << area.width << "x" << area.height;
  }
}

// Along one axis, a window pixel covers the picture pixels under its span,
// each by its share: whole pixels at whole scales, a blend where a picture
// pixel's edge falls inside it.
TEST(PictureDamage, SmoothScalingSharesEachWindowPixelAmongThePicturePixelsItCovers) {
  struct Case {
    int windowPixel, pictureSize, areaSize;
    std::vector<PixelShare> shares;
  };
  // Weights are out of 256. Going from 400 to 720, window pixel 1 spans picture 0.556 to 1.111,
  // which is 0.8 of its length on pixel 0 (205) and 0.2 on pixel 1 (51). Pixels outside the area
  // cover nothing.
  const Case cases[] = {
      {0, 640, 1280, {{0, 256}}},                  // twice as large: one pixel each
      {1, 640, 1280, {{0, 256}}},
      {0, 640, 960, {{0, 256}}},                   // 1.5 times: whole, blended, whole
      {1, 640, 960, {{0, 128}, {1, 128}}},
      {2, 640, 960, {{1, 256}}},
      {1, 400, 720, {{0, 205}, {1, 51}}},         // text rows 1.8 times as tall
      {0, 640, 320, {{0, 128}, {1, 128}}},         // half as large: two pixels each
      {319, 640, 320, {{638, 128}, {639, 128}}},
      {0, 640, 160, {{0, 64}, {1, 64}, {2, 64}, {3, 64}}},
      {-1, 640, 960, {}},
      {960, 640, 960, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CoveredPixels(c.windowPixel, c.pictureSize, c.areaSize), c.shares)
        << c.windowPixel << " of " << c.areaSize << " showing " << c.pictureSize;
  // The shares of every window pixel add up to the whole.
  for (int areaSize : {161, 700, 963, 1387})
    for (int j = 0; j < areaSize; ++j) {
      int total = 0;
      for (const PixelShare& share : CoveredPixels(j, 640, areaSize)) total += share.weight;
      ASSERT_EQ(total, 256) << j << " of " << areaSize;
    }

  // A picture of one white pixel on black, shown 1.5 times as large: the
  // pixel's window pixels are white where they cover it whole, grey where
  // half, a quarter where a quarter, black beyond, and drawing in parts gives the same.
  const int pictureWidth = 640, pictureHeight = 480;
  std::vector<uint32_t> picture(static_cast<size_t>(pictureWidth * pictureHeight), 0);
  picture[static_cast<size_t>(1 * pictureWidth + 1)] = 0xFFFFFF;
  // The trailing true selects the blended scaling that these expectations check; the earlier areas
  // without it map to the nearest pixel.
  const PictureArea area{0, 0, 960, 720, true};
  // The window is pre-filled with a marker colour, so any pixel left unwritten would differ from
  // black.
  std::vector<uint32_t> window(static_cast<size_t>(960 * 720), 0x123456);
  PixelRect all = WindowRectOf({0, 0, pictureWidth, pictureHeight}, pictureWidth, pictureHeight, area);
  EXPECT_EQ(all, (PixelRect{0, 0, 960, 720}));
  ScaleIntoWindow(picture, pictureWidth, pictureHeight, area, all, reinterpret_cast<uint8_t*>(window.data()), 960 * 4);
  auto at = [&](int x, int y) { return window[static_cast<size_t>(y * 960 + x)]; };
  // Window pixel 2 spans picture 1.33 to 2 on each axis, wholly inside the white pixel. Pixel 1 is
  // half on it along x, giving 0x80; at (1, 1) it is half on each axis, so a quarter, giving 0x40.
  EXPECT_EQ(at(2, 2), 0xFFFFFFu);
  EXPECT_EQ(at(1, 2), 0x808080u);
  EXPECT_EQ(at(3, 2), 0u);
  EXPECT_EQ(at(1, 1), 0x404040u);
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(4, 4), 0u);
  EXPECT_EQ(at(959, 719), 0u);
  // The white pixel's window rectangle holds every window pixel it shows in.
  EXPECT_EQ(WindowRectOf({1, 1, 1, 1}, pictureWidth, pictureHeight, area), (PixelRect{1, 1, 2, 2}));

  std::vector<uint32_t> parts(window.size(), 0x123456);
  // The pieces tile the picture. Where two targets share a blended window pixel, such as window
  // column 4, the later draw must write the same value.
  const PixelRect pieces[] = {{0, 0, 3, 480}, {3, 0, 637, 2}, {3, 2, 300, 478}, {303, 2, 337, 478}};
  for (const PixelRect& piece : pieces) {
    PixelRect target = WindowRectOf(piece, pictureWidth, pictureHeight, area);
    // Each piece is drawn into its own buffer with the stride of the target width, then copied
    // into place. This checks that output starts at the target's corner.
    std::vector<uint32_t> drawn(static_cast<size_t>(target.width * target.height));
    ScaleIntoWindow(picture, pictureWidth, pictureHeight, area, target, reinterpret_cast<uint8_t*>(drawn.data()),
                    target.width * 4);
    for (int y = 0; y < target.height; ++y)
      for (int x = 0; x < target.width; ++x)
        parts[static_cast<size_t>((target.y + y) * 960 + target.x + x)] = drawn[static_cast<size_t>(y * target.width + x)];
  }
  EXPECT_EQ(parts, window);
}

}  // namespace
