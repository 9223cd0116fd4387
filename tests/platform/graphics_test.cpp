// The graphics primitives that draw many pixels at once (bitmap text, dot
// patterns, the clear and the change of background) against a plain
// pixel-by-pixel drawing, wholly on the screen and cut at each edge.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/platform.h"
#include "support/session.h"

namespace {

// A screen that is not blank, so that drawing over it shows which pixels
// were left alone.
void PaintStripes() {
  VirtualScreen& s = MutableScreen();
  for (size_t i = 0; i < s.frame.size(); ++i) s.frame[i] = static_cast<uint8_t>(i % 7);
}

void PlotExpected(std::vector<uint8_t>& frame, int x, int y, uint8_t code) {
  if (x >= 0 && y >= 0 && x < screenWidth && y < screenHeight) frame[static_cast<size_t>(y * screenWidth + x)] = code;
}

// Each place wholly on the screen or partly off one of its edges.
const std::pair<int, int> places[] = {{100, 50}, {0, 0}, {-5, 10}, {635, 200}, {300, -3}, {300, 476}, {-40, -40}};

TEST(GraphicsPrimitives, BitmapTextSetsTheFontsDotsOnly) {
  ScopedHeadless run("");
  EnterGraphicsMode();
  SetDrawColour(12);
  const std::string text = "Ag#\xDB ";
  for (auto [x, y] : places) {
    PaintStripes();
    std::vector<uint8_t> expected = Screen().frame;
    for (size_t i = 0; i < text.size(); ++i) {
      auto rows = Font8x8(static_cast<uint8_t>(text[i]));
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
          if ((rows[static_cast<size_t>(r)] >> (7 - c)) & 1) PlotExpected(expected, x + 8 * static_cast<int>(i) + c, y + r, 12);
    }
    WriteTextAt(x, y, text);
    EXPECT_TRUE(Screen().frame == expected) << "text at " << x << ", " << y;
  }
}

TEST(GraphicsPrimitives, DotPatternsSetScaledDotsOnly) {
  ScopedHeadless run("");
  EnterGraphicsMode();
  std::array<uint16_t, 16> columns{};
  for (int c = 0; c < 16; ++c) columns[static_cast<size_t>(c)] = static_cast<uint16_t>(0x8001u | (0x1234u << (c % 4)));
  for (int scale : {1, 2}) {
    for (auto [x, y] : places) {
      PaintStripes();
      std::vector<uint8_t> expected = Screen().frame;
      for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r)
          if ((columns[static_cast<size_t>(c)] >> (15 - r)) & 1)
            for (int d = 0; d < scale * scale; ++d) PlotExpected(expected, x + scale * c + d % scale, y + scale * r + d / scale, 9);
      DrawDotPattern(x, y, columns, scale, 0x19);  // only the low four bits of a colour count
      EXPECT_TRUE(Screen().frame == expected) << "scale " << scale << " at " << x << ", " << y;
    }
  }
}

TEST(GraphicsPrimitives, ClearsAndBackgroundChangesReachEveryPixel) {
  ScopedHeadless run("");
  EnterGraphicsMode();
  PaintStripes();
  EnterGraphicsMode();
  for (uint8_t p : Screen().frame) ASSERT_EQ(p, 0);
  PaintStripes();
  SetBackgroundColour(3);  // the stripes of colour 0 turn 3, the rest stay
  for (size_t i = 0; i < Screen().frame.size(); ++i) {
    uint8_t was = static_cast<uint8_t>(i % 7);
    ASSERT_EQ(Screen().frame[i], was == 0 ? 3 : was) << i;
  }
  ClearGraphicsScreen();
  for (uint8_t p : Screen().frame) ASSERT_EQ(p, 3);
}

}  // namespace
