/*
 * Reads a font 16 dots high, in the hex format or in BDF, into a Font keyed by code point. Each
 * glyph is 16 rows of 16 bits, with the leftmost dot in the top bit. ReadFontFile chooses the
 * reader by a ".bdf" ending and refuses a font with no glyph. ToGlyphBitmap copies one glyph into
 * a GlyphBitmap dot by dot. Both readers skip lines they cannot use instead of refusing them.
 */
#include "font_reader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number written in hexadecimal digits, or -1 when any is not one.
long ParseHex(std::string_view digits) {
  // Allows at most 8 digits.
  if (digits.empty() || digits.size() > 8) return -1;
  long value = 0;
  for (char c : digits) {
    int v = HexValue(c);
    if (v < 0) return -1;
    value = value * 16 + v;
  }
  return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::vector<long> Numbers(std::string_view text) {
  std::vector<long> numbers;
  std::istringstream in{std::string(text)};
  // Reads numbers separated by white space, stopping at the first text that is not a number.
  for (long n; in >> n;) numbers.push_back(n);
  return numbers;
}

}  // namespace

Font ReadHexFont(std::istream& in) {
  Font font;
  std::string line;
  while (std::getline(in, line)) {
    // Dropping the CR lets files with CR LF line ends parse like LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    long code = ParseHex(std::string_view(line).substr(0, colon));
    std::string_view digits = std::string_view(line).substr(colon + 1);
    // 64 digits are 16 rows of 16 dots, and 32 digits are 16 rows of 8 dots; any other length is
    // skipped.
    if (code < 0 || (digits.size() != 64 && digits.size() != 32)) continue;
    const size_t perRow = digits.size() / 16;  // 4 digits for 16 dots, 2 for 8
    FontGlyph glyph;
    bool ok = true;
    for (size_t r = 0; r < 16 && ok; ++r) {
      long row = ParseHex(digits.substr(r * perRow, perRow));
      ok = row >= 0;
      // An 8-dot row is shifted left by 4, which centres it: 0xFF becomes 0x0FF0, filling columns
      // 5 to 12. If a row fails to parse, the glyph is dropped.
      glyph.rows[r] = static_cast<uint16_t>(perRow == 4 ? row : row << 4);
    }
    // A later line for the same code replaces the earlier glyph.
    if (ok) font[static_cast<char32_t>(code)] = glyph;
  }
  return font;
}

Font ReadBdfFont(std::istream& in) {
  Font font;
  long cellHeight = 16, cellX = 0, cellY = 0;
  long encoding = -1, width = 0, height = 0, offsetX = 0, offsetY = 0;
  bool inBitmap = false;
  std::vector<std::string> bitmapRows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view text = line;
    if (StartsWith(text, "FONTBOUNDINGBOX ")) {
      auto n = Numbers(text.substr(16));
      // Only the height and offsets of the bounding box are kept; its width is not used.
      if (n.size() == 4) cellHeight = n[1], cellX = n[2], cellY = n[3];
    } else if (StartsWith(text, "STARTCHAR")) {
      // Clears everything at each character, so a missing ENCODING or BBX does not carry over from
      // the one before.
      encoding = -1, width = 0, height = 0, offsetX = 0, offsetY = 0;
      bitmapRows.clear();
    } else if (StartsWith(text, "ENCODING ")) {
      auto n = Numbers(text.substr(9));
      encoding = n.empty() ? -1 : n[0];
    } else if (StartsWith(text, "BBX ")) {
      auto n = Numbers(text.substr(4));
      if (n.size() == 4) width = n[0], height = n[1], offsetX = n[2], offsetY = n[3];
    } else if (text == "BITMAP") {
      inBitmap = true;
    } else if (text == "ENDCHAR") {
      inBitmap = false;
      // A character with no encoding, or a negative one, is dropped.
      if (encoding < 0) continue;
      FontGlyph glyph;
      // Dot (x, y) of the glyph's box, y counted down from its top row, lies
      // at column offsetX - cellX + x and row (cellY + cellHeight - 1) -
      // (offsetY + height - 1 - y) of the cell; rows and columns past 16 are cut.
      for (long y = 0; y < height && y < static_cast<long>(bitmapRows.size()); ++y) {
        const std::string& digits = bitmapRows[static_cast<size_t>(y)];
        // With cellHeight 16, cellY -2, offsetY -2 and height 16, row = 13 - (13 - y) = y, so the
        // glyph fills the cell from its top.
        long row = (cellY + cellHeight - 1) - (offsetY + height - 1 - y);
        if (row < 0 || row >= 16) continue;
        for (long x = 0; x < width; ++x) {
          size_t digit = static_cast<size_t>(x / 4);
          if (digit >= digits.size()) break;
          int v = HexValue(digits[digit]);
          // Each hex digit holds four dots, with the leftmost in its top bit.
          if (v < 0 || ((v >> (3 - x % 4)) & 1) == 0) continue;
          long column = offsetX - cellX + x;
          if (column < 0 || column >= 16) continue;
          // Column 0 sets bit 0x8000, the leftmost dot.
          glyph.rows[static_cast<size_t>(row)] |= static_cast<uint16_t>(0x8000u >> column);
        }
      }
      font[static_cast<char32_t>(encoding)] = glyph;
    } else if (inBitmap) {
      bitmapRows.push_back(line);
    }
  }
  return font;
}

Font ReadFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the font " + path);
  // The test is case-sensitive; any other path is read as a hex font.
  bool bdf = path.size() >= 4 && path.substr(path.size() - 4) == ".bdf";
  Font font = bdf ? ReadBdfFont(in) : ReadHexFont(in);
  if (font.empty()) throw std::runtime_error("no glyph found in the font " + path);
  return font;
}

GlyphBitmap ToGlyphBitmap(const FontGlyph& glyph) {
  GlyphBitmap bitmap;
  for (int column = 1; column <= 16; ++column)
    for (int row = 1; row <= 16; ++row)
      bitmap.Set(column, row, ((glyph.rows[static_cast<size_t>(row - 1)] >> (16 - column)) & 1) != 0);
  return bitmap;
}
