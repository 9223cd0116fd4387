#include "print/print_bands.h"

#include <algorithm>

#include "control/program_state.h"
#include "platform/files.h"

namespace {

// ESC * 39 nL nH: 24-dot bit image at 180 dots per inch.
std::string BitImageCommand(int dotColumns) {
  return std::string{'\x1B', '*', '\x27', static_cast<char>(dotColumns & 0xFF),
                     static_cast<char>((dotColumns >> 8) & 0xFF)};
}

// The first 64 digits of a slot's bitmap; a shorter field gives 00 bytes.
std::string SlotDigits(int slot) {
  std::string digits = programState.glyphTable[static_cast<size_t>(slot)].bitmap.Text();
  digits.resize(64, '\0');
  return digits;
}

// Each glyph takes 32 dot columns, then 5 empty ones before the next.
constexpr int wordGlyphGap = 15;
constexpr int wordImageColumns = 8 * (32 + 5);

}  // namespace

uint8_t DoubleHexDigit(char digit) {
  int value = 0;
  if (digit >= '0' && digit <= '9') {
    value = digit - '0';
  } else if (digit >= 'A' && digit <= 'F') {
    value = digit - 'A' + 10;
  }
  int doubled = 0;
  for (int bit = 3; bit >= 0; --bit) doubled = (doubled << 2) | (((value >> bit) & 1) * 3);
  return static_cast<uint8_t>(doubled);
}

int FindPrintGlyph(std::string_view code) {
  const auto& table = programState.glyphTable;
  int last = std::min<int>(programState.highestGlyph, static_cast<int>(table.size()) - 1);
  for (int i = 0; i <= last; ++i)
    if (table[static_cast<size_t>(i)].code.Text() == code) return i;
  return 0;
}

std::string UpperBandBytes(int slot) {
  std::string digits = SlotDigits(slot);
  std::string bytes;
  bytes.reserve(96);
  for (size_t g = 0; g < 16; ++g) {
    char u1 = static_cast<char>(DoubleHexDigit(digits[4 * g]));
    char u2 = static_cast<char>(DoubleHexDigit(digits[4 * g + 1]));
    char u3 = static_cast<char>(DoubleHexDigit(digits[4 * g + 2]));
    bytes += {u1, u2, u3, u1, u2, u3};
  }
  return bytes;
}

std::string LowerBandBytes(int slot) {
  std::string digits = SlotDigits(slot);
  std::string bytes;
  bytes.reserve(96);
  for (size_t g = 0; g < 16; ++g) {
    char v = static_cast<char>(DoubleHexDigit(digits[4 * g + 3]));
    bytes += {v, '\0', '\0', v, '\0', '\0'};
  }
  return bytes;
}

void WriteWordGlyphBands(const WordRecord& word) {
  int slots[8];
  for (size_t k = 0; k < 8; ++k) slots[k] = FindPrintGlyph(word.codes[k].Text());

  std::string line = "\t" + BitImageCommand(wordImageColumns);
  for (int slot : slots) line += UpperBandBytes(slot) + std::string(wordGlyphGap, '\0');
  // The meaning's own CR LF takes the head to the next line for the lower band.
  line += "\t" + word.reading.Text() + "\t" + word.meaning.Text();
  line += "\t" + BitImageCommand(wordImageColumns);
  for (int slot : slots) line += LowerBandBytes(slot) + std::string(wordGlyphGap, '\0');
  WriteBytes(programState.printFile, line);
}
