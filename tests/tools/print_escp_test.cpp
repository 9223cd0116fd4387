// The printer of tangocho-print: where its commands move the print head,
// what it skips, and when a sheet comes out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "escp_printer.h"

namespace {

using Dots = std::vector<std::pair<int, int>>;

// A bit image of one dot column with only the given pin (0 = top) set.
std::string Probe(int pin = 0) {
  std::string image = {'\x1B', '*', '\x27', '\x01', '\0', '\0', '\0', '\0'};
  image[static_cast<size_t>(5 + pin / 8)] = static_cast<char>(0x80 >> (pin % 8));
  return image;
}

escp::Printout Print(const std::string& bytes) {
  return escp::PrintBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Dots InkOf(const escp::Page& page) {
  Dots dots;
  for (int y = 0; y < escp::pageHeight; ++y)
    for (int x = 0; x < escp::pageWidth; ++x)
      if (page.Ink(x, y)) dots.emplace_back(x, y);
  return dots;
}

TEST(EscpPrinter, TabsFeedsAndMovesPlaceTheBitImages) {
  std::string bytes = "\x1B" "D\x05\x0A" + std::string(1, '\0');  // stops at columns 5 and 10
  bytes += "\t" + Probe();                                        // (90, 0)
  bytes += "\t" + Probe(23);                                      // (180, 23): the 24th pin
  bytes += "\t" + Probe();                                        // no stop further right: (181, 0)
  bytes += "\r\n" + Probe();                                      // 1/6 inch: (0, 30)
  bytes += "\r\x1B" "3\x18\n" + Probe();                          // (0, 54)
  bytes += "\r\x1BJ\x64\x1B\\\x06" + std::string(1, '\0') + Probe();  // (6, 154)
  bytes += "\x1B\\\xFE\xFF" + Probe();                            // two dots back: (5, 154)
  bytes += "\x1B@\t" + Probe();                                   // stops every 8 columns again: (144, 154)
  escp::Printout out = Print(bytes + "\x0C");
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(InkOf(out.pages[0]), (Dots{{90, 0}, {181, 0}, {180, 23}, {0, 30}, {0, 54}, {5, 154}, {6, 154}, {144, 154}}));
  EXPECT_TRUE(out.skipped.empty());
}

TEST(EscpPrinter, TextTakesTenthsOfAnInchOnTheTwentyFourPins) {
  escp::Printout out = Print("\x1B" "D\x03" + std::string(1, '\0') + "\tHH\x0C");
  ASSERT_EQ(out.pages.size(), 1u);
  Dots ink = InkOf(out.pages[0]);
  ASSERT_FALSE(ink.empty());
  int left = escp::pageWidth, right = 0, top = escp::pageHeight, bottom = 0;
  for (auto [x, y] : ink) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  EXPECT_GE(left, 54);        // the first character cell begins at the stop
  EXPECT_LT(right, 54 + 36);  // two cells of 18 dots
  EXPECT_GE(top, 0);
  EXPECT_LT(bottom, 24);
  // The second H is the first moved one cell to the right.
  for (auto [x, y] : ink) {
    if (x < 72) {
      EXPECT_TRUE(out.pages[0].Ink(x + 18, y));
    }
  }
}

TEST(EscpPrinter, UnknownCommandsAreReportedOnceAndSkippedByTheirLength) {
  std::string bytes = "\x1Bx\x01";                                     // letter quality
  bytes += "\x1B(U\x01" + std::string(1, '\0') + "\x0A";               // unit, with its parameter
  bytes += "\x1B*" + std::string(1, '\0') + "\x02" + std::string(1, '\0') + "\xFF\xFF";  // 8-dot image
  bytes += "\x07\x1B" "C" + std::string(1, '\0') + "\x0B";             // bell; page length in inches
  bytes += "\x1Bx" + std::string(1, '\0');
  bytes += Probe();
  escp::Printout out = Print(bytes);
  ASSERT_EQ(out.pages.size(), 1u);  // ink left at the end comes out as a sheet
  EXPECT_EQ(InkOf(out.pages[0]), (Dots{{0, 0}}));
  EXPECT_EQ(out.skipped, (std::vector<std::string>{
                             "ESC x (1B 78) is not carried out; skipped",
                             "ESC ( (1B 28) U is not carried out; skipped",
                             "ESC * 0 (bit image mode 0) is not carried out; skipped",
                             "control code 07 is not carried out; skipped",
                             "ESC C (1B 43) is not carried out; skipped",
                         }));
}

TEST(EscpPrinter, FormFeedAndTheEndOfTheSheetStartANewOne) {
  escp::Printout fed = Print(Probe() + "\x0C\x1BJ\x05" + Probe() + "\x0C");
  ASSERT_EQ(fed.pages.size(), 2u);
  EXPECT_EQ(InkOf(fed.pages[1]), (Dots{{0, 5}}));

  std::string longFeed;
  for (int i = 0; i < 9; ++i) longFeed += "\x1BJ\xFF";  // 2295 dots, beyond the 2105 of A4
  escp::Printout overrun = Print(Probe() + longFeed + Probe() + "\x0C");
  ASSERT_EQ(overrun.pages.size(), 2u);
  EXPECT_EQ(InkOf(overrun.pages[1]), (Dots{{1, 2295 - escp::pageHeight}}));

  EXPECT_EQ(Print("\x1BJ\x3C\x0C").pages.size(), 1u);  // a form feed always ejects a sheet
  EXPECT_TRUE(Print("\x1BJ\x3C").pages.empty());       // nothing printed, nothing ejected

  // Sheets are held in memory: a file of more than 100 is cut off, and said so.
  escp::Printout many = Print(std::string(150, '\x0C'));
  EXPECT_EQ(many.pages.size(), 100u);
  EXPECT_EQ(many.skipped, std::vector<std::string>{"more than 100 sheets; the rest is not printed"});
}

}  // namespace
