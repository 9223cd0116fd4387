/*
 * Interprets ESC/P bytes in a single pass: Run calls Step until the bytes are used up, Step
 * handles text and control codes and hands ESC to Escape, which carries out the commands that move
 * the head or draw, and SkipCommand steps over the rest by their parameter lengths. All state
 * lives in one Printer: the read position at_, the head position x_, y_ in dots from the sheet's
 * top-left corner, the line spacing, the tab stops and the sheet being drawn. A sheet is ejected
 * by a form feed, by feeding past the bottom, or at the end when it has ink, and each kind of
 * skipped command is reported once.
 */
#include "escp_printer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "platform/fonts/fonts.h"

namespace escp {
namespace {

// Line spacing is in 1/180-inch dots, the unit ESC 3 sets, so 30 dots is 1/6 inch.
constexpr int defaultLineSpacing = 30;  // 1/6 inch
constexpr int pins = 24;
// A file that would feed more sheets than this is cut off there: every sheet
// is held in memory until the end.
constexpr size_t mostSheets = 100;
// The head never goes further right than this, however many moves add up.
constexpr int widestPosition = 1 << 20;

// How many bytes follow ESC and the command byte, for the commands of the
// 24-pin set that are skipped; nothing for those of variable length, which
// are handled one by one.
std::optional<int> FixedParameterCount(uint8_t command) {
  static const std::map<uint8_t, int> counts = {
      {'!', 1}, {'-', 1}, {'0', 0}, {'1', 0}, {'2', 0}, {'+', 1}, {'A', 1}, {'4', 0}, {'5', 0}, {'E', 0},
      {'F', 0}, {'G', 0}, {'H', 0}, {'M', 0}, {'g', 0}, {'p', 1}, {'W', 1}, {'w', 1}, {'x', 1}, {'k', 1},
      {'l', 1}, {'Q', 1}, {'N', 1}, {'O', 0}, {'$', 2}, {'j', 1}, {'S', 1}, {'T', 0}, {'t', 1}, {'R', 1},
      {'6', 0}, {'7', 0}, {'U', 1}, {'<', 0}, {0x19, 1}, {'8', 0}, {'9', 0}, {'a', 1}, {'r', 1}, {'q', 1},
      {'c', 2}, {'%', 1}, {':', 3}, {'i', 1}, {'s', 1}, {'/', 1}, {'f', 2}, {'?', 2}, {'X', 3}, {'h', 1},
      {'I', 1}, {'e', 2}, {' ', 1}, {0x0E, 0}, {0x0F, 0}};
  // A command missing from the table is of variable length or handled elsewhere, and the caller
  // falls back to its own cases.
  auto found = counts.find(command);
  if (found == counts.end()) return std::nullopt;
  return found->second;
}

std::string Hex(uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string CommandName(uint8_t command) {
  std::string name = "ESC ";
  if (command > 0x20 && command < 0x7F) name += static_cast<char>(command);
  else name += "0x" + Hex(command);
  // A printable command shows as itself, so '!' gives "ESC ! (1B 21)"; others show in hex.
  return name + " (1B " + Hex(command) + ")";
}

class Printer {
 public:
  explicit Printer(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  Printout Run() {
    while (at_ < bytes_.size()) Step();
    // A last sheet without ink is not added, so a file that ends on a form feed gives no trailing
    // blank page.
    if (inked_) EjectSheet();
    return std::move(out_);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  Printout out_;
  Page page_;
  bool inked_ = false;
  int x_ = 0;
  int y_ = 0;
  int lineSpacing_ = defaultLineSpacing;
  std::vector<int> tabStops_ = DefaultTabStops();
  // Names of the commands already reported, so that Skip writes each kind once however often it
  // occurs.
  std::set<std::string> reported_;

  static std::vector<int> DefaultTabStops() {
    std::vector<int> stops;
    for (int column = 8; column < 256; column += 8) stops.push_back(column);
    return stops;
  }

  bool Has(size_t n) const { return at_ + n <= bytes_.size(); }
  uint8_t Byte(size_t offset) const { return bytes_[at_ + offset]; }

  void Skip(const std::string& what) {
    if (reported_.insert(what).second) out_.skipped.push_back(what + " is not carried out; skipped");
  }

  void EjectSheet() {
    // The sheet pushed here would be the 100th; if bytes remain, reading stops and the rest of the
    // file is dropped.
    if (out_.pages.size() + 1 >= mostSheets && at_ < bytes_.size()) {
      out_.skipped.push_back("more than " + std::to_string(mostSheets) + " sheets; the rest is not printed");
      at_ = bytes_.size();
    }
    out_.pages.push_back(std::move(page_));
    page_ = Page{};
    inked_ = false;
    x_ = 0;
    y_ = 0;
  }

  // Paper that runs past the bottom goes on to the next sheet.
  void Feed(int dots) {
    y_ += dots;
    // Overflow carries onto the next sheet at the same column, for example y 2100 plus a 30-dot
    // feed gives y 25 on a new sheet; EjectSheet resets x_, so it is restored. At the end of the
    // file, no sheet is ejected here.
    while (y_ >= pageHeight && at_ < bytes_.size()) {
      int rest = y_ - pageHeight;
      int x = x_;
      EjectSheet();
      y_ = rest;
      x_ = x;
    }
  }

  void MoveRight(int dots) { x_ = std::clamp(x_ + dots, 0, widestPosition); }

  void PutDot(int x, int y) {
    // Dots off the sheet, such as those of a line past the bottom, are dropped.
    if (x < 0 || y < 0 || x >= pageWidth || y >= pageHeight) return;
    page_.dots[static_cast<size_t>(y) * pageWidth + static_cast<size_t>(x)] = 1;
    inked_ = true;
  }

  // The 8x16 font at 10 characters per inch: each font column two dots wide
  // in an 18-dot cell, the 16 rows stretched over the 24 pins.
  void PrintCharacter(uint8_t character) {
    std::span<const uint8_t, 16> rows = Font8x16(character);
    for (int r = 0; r < 16; ++r) {
      for (int column = 0; column < 8; ++column) {
        if (((rows[static_cast<size_t>(r)] >> (7 - column)) & 1) == 0) continue;
        // Row r covers pins r*3/2 up to (r+1)*3/2: row 0 gets pin 0, row 1 pins 1 and 2, row 2 pin
        // 3, so 16 rows fill 24 pins.
        for (int pin = r * 3 / 2; pin < (r + 1) * 3 / 2; ++pin) {
          // Dots 1 to 16 of the 18-dot cell, leaving a blank dot on each side.
          PutDot(x_ + 1 + 2 * column, y_ + pin);
          PutDot(x_ + 2 + 2 * column, y_ + pin);
        }
      }
    }
    MoveRight(characterWidth);
  }

  void Tab() {
    // Tab stops are kept sorted, so the first stop right of the head is taken; at x 100, stop 8 at
    // 144 dots. With no stop further right, the head stays.
    for (int stop : tabStops_)
      if (stop * characterWidth > x_) {
        x_ = stop * characterWidth;
        return;
      }
  }

  void Step() {
    uint8_t byte = Byte(0);
    ++at_;
    switch (byte) {
      case 0x0D: x_ = 0; return;
      // Line feed also returns the carriage.
      case 0x0A: x_ = 0; Feed(lineSpacing_); return;
      case 0x0C: EjectSheet(); return;
      case 0x09: Tab(); return;
      case 0x1B: Escape(); return;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      Skip("control code " + Hex(byte));
      return;
    }
    PrintCharacter(byte);
  }

  void Escape() {
    if (!Has(1)) {
      Skip("ESC at the end of the file");
      return;
    }
    uint8_t command = Byte(0);
    ++at_;
    switch (command) {
      case 'J':
        // ESC J n feeds n dots; the parameter is passed over even when it is missing, which ends
        // Run's loop.
        if (Has(1)) Feed(Byte(0));
        at_ += 1;
        return;
      case 'P': return;  // 10 characters per inch, the only pitch printed
      case '3':
        if (Has(1)) lineSpacing_ = Byte(0);
        at_ += 1;
        return;
      case '@':
        lineSpacing_ = defaultLineSpacing;
        tabStops_ = DefaultTabStops();
        return;
      case 'D': SetTabStops(); return;
      case '\\':
        // A signed little-endian move, so FF FF moves one dot left; MoveRight clamps it to the
        // sheet's left edge and widestPosition.
        if (Has(2)) MoveRight(static_cast<int16_t>(Byte(0) | (Byte(1) << 8)));
        at_ += 2;
        return;
      case '*': BitImage(); return;
      default: break;
    }
    SkipCommand(command);
  }

  void SetTabStops() {
    tabStops_.clear();
    while (Has(1) && Byte(0) != 0) {
      tabStops_.push_back(Byte(0));
      ++at_;
    }
    // Steps past the terminating NUL; sorting lets Tab take the first larger stop.
    ++at_;  // the NUL
    std::sort(tabStops_.begin(), tabStops_.end());
  }

  void BitImage() {
    if (!Has(3)) {
      at_ = bytes_.size();
      return;
    }
    int mode = Byte(0);
    int columns = Byte(1) | (Byte(2) << 8);
    at_ += 3;
    // Parameter bytes per column: one below mode 32, three below 64, six above.
    int bytesPerColumn = mode < 32 ? 1 : mode < 64 ? 3 : 6;
    size_t length = static_cast<size_t>(columns) * static_cast<size_t>(bytesPerColumn);
    // Only mode 39, three bytes per column for the 24 pins, is drawn; other modes are stepped over
    // by their full length.
    if (mode != 39) {
      Skip("ESC * " + std::to_string(mode) + " (bit image mode " + std::to_string(mode) + ")");
      at_ += length;
      return;
    }
    for (int column = 0; column < columns && Has(3); ++column) {
      for (int pin = 0; pin < pins; ++pin)
        if ((Byte(static_cast<size_t>(pin / 8)) >> (7 - pin % 8)) & 1) PutDot(x_ + column, y_ + pin);
      at_ += 3;
    }
    // A truncated image leaves at_ no further than the end.
    if (!Has(0)) at_ = bytes_.size();
    // One column is one dot, so the head moves by the column count.
    MoveRight(columns);
  }

  void SkipCommand(uint8_t command) {
    std::string name = CommandName(command);
    if (std::optional<int> count = FixedParameterCount(command)) {
      Skip(name);
      at_ += static_cast<size_t>(*count);
      return;
    }
    switch (command) {
      case 'B':  // vertical tabs, ended by NUL
        Skip(name);
        while (Has(1) && Byte(0) != 0) ++at_;
        ++at_;
        return;
      case 'C':  // page length in lines, or NUL and inches
        Skip(name);
        // A NUL first byte means a length in inches follows, two bytes in all; otherwise one byte
        // of lines.
        at_ += Has(1) && Byte(0) == 0 ? 2 : 1;
        return;
      case 'K': case 'L': case 'Y': case 'Z':  // 8-dot bit images
        Skip(name);
        if (Has(2)) at_ += 2 + static_cast<size_t>(Byte(0) | (Byte(1) << 8));
        else at_ = bytes_.size();
        return;
      case '(':  // ESC ( c nL nH and its parameter bytes
        Skip(name + (Has(1) ? " " + std::string(1, static_cast<char>(Byte(0))) : ""));
        if (Has(3)) at_ += 3 + static_cast<size_t>(Byte(1) | (Byte(2) << 8));
        else at_ = bytes_.size();
        return;
      default:
        // Only the command byte is consumed, so its parameters are read as text or further
        // commands.
        Skip(name + " of unknown length");
        return;
    }
  }
};

}  // namespace

Printout PrintBytes(std::span<const uint8_t> bytes) { return Printer(bytes).Run(); }

}  // namespace escp
