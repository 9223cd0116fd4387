#pragma once
// A 24-pin ESC/P printer on paper: interprets the printer commands of the
// word and kanji print files and puts their dots on A4 sheets at 180 dots
// per inch, the printer's own resolution.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace escp {

constexpr int dotsPerInch = 180;
// A4: 210 x 297 mm.
constexpr int pageWidth = 1488;
constexpr int pageHeight = 2105;
// 10 characters per inch.
constexpr int characterWidth = dotsPerInch / 10;

// One sheet: a dot per byte, 1 for ink. The print position (0, 0) is the
// top-left corner of the sheet: the left margin and the top of form.
struct Page {
  std::vector<uint8_t> dots = std::vector<uint8_t>(static_cast<size_t>(pageWidth) * pageHeight, 0);
  bool Ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < pageWidth && y < pageHeight &&
           dots[static_cast<size_t>(y) * pageWidth + static_cast<size_t>(x)] != 0;
  }
};

struct Printout {
  std::vector<Page> pages;
  // One line for each kind of command that was not carried out.
  std::vector<std::string> skipped;
};

// Runs the bytes through the printer. A form feed ejects a sheet; a sheet
// with ink on it at the end is ejected too.
Printout PrintBytes(std::span<const uint8_t> bytes);

}  // namespace escp
