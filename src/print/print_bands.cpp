#include "print/print_bands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "common/program_state.h"
#include "glyphs/glyphs.h"
#include "platform/files.h"

namespace {

// ESC * 39 nL nH: 24-dot bit image at 180 dots per inch.
std::string BitImageCommand(int dotColumns) {
  return std::string{'\x1B', '*', '\x27', static_cast<char>(dotColumns & 0xFF),
                     static_cast<char>((dotColumns >> 8) & 0xFF)};
}

// The first 64 digits of a slot's bitmap; a shorter field gives 00 bytes.
std::array<char, 64> SlotDigits(int slot) {
  const ShortText<66>& bitmap = programState.glyphTable[static_cast<size_t>(slot)].bitmap;
  std::array<char, 64> digits{};
  if (bitmap.length >= digits.size()) {
    std::copy_n(bitmap.chars.begin(), digits.size(), digits.begin());
  } else {
    std::copy_n(bitmap.chars.begin(), bitmap.length, digits.begin());
  }
  return digits;
}

constexpr uint8_t Doubled(char digit) {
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

// Doubled of every byte: the bands of every glyph printed go through it.
constexpr std::array<uint8_t, 256> doubledDigits = [] {
  std::array<uint8_t, 256> bytes{};
  for (int c = 0; c < 256; ++c) bytes[static_cast<size_t>(c)] = Doubled(static_cast<char>(c));
  return bytes;
}();

char DoubledAt(const std::array<char, 64>& digits, size_t i) {
  return static_cast<char>(doubledDigits[static_cast<uint8_t>(digits[i])]);
}

// Each glyph takes 32 dot columns, then 5 empty ones before the next.
constexpr int wordGlyphGap = 15;
constexpr int wordImageColumns = 8 * (32 + 5);

}  // namespace

uint8_t DoubleHexDigit(char digit) { return doubledDigits[static_cast<uint8_t>(digit)]; }

int FindPrintGlyph(std::string_view code) { return std::max(FindGlyphSlot(code, 0), 0); }

void AppendUpperBand(std::string& bytes, int slot) {
  const std::array<char, 64> digits = SlotDigits(slot);
  size_t start = bytes.size();
  // Each column's six bytes go in one store of eight, whose last two the
  // next column overwrites; the two beyond the band are cut off at the end.
  bytes.resize(start + 96 + 2);
  char* band = bytes.data() + start;
  for (size_t g = 0; g < 16; ++g) {
    uint64_t u1 = doubledDigits[static_cast<uint8_t>(digits[4 * g])];
    uint64_t u2 = doubledDigits[static_cast<uint8_t>(digits[4 * g + 1])];
    uint64_t u3 = doubledDigits[static_cast<uint8_t>(digits[4 * g + 2])];
    uint64_t three = u1 | u2 << 8 | u3 << 16;
    uint64_t column = three | three << 24;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(band + 6 * g, &column, 8);
    } else {
      for (size_t b = 0; b < 8; ++b) band[6 * g + b] = static_cast<char>(column >> (8 * b));
    }
  }
  bytes.resize(start + 96);
}

void AppendLowerBand(std::string& bytes, int slot) {
  const std::array<char, 64> digits = SlotDigits(slot);
  size_t start = bytes.size();
  bytes.resize(start + 96, '\0');
  for (size_t g = 0; g < 16; ++g) bytes[start + 6 * g] = bytes[start + 6 * g + 3] = DoubledAt(digits, 4 * g + 3);
}

void WriteWordGlyphBands(const WordRecord& word) {
  int slots[8];
  for (size_t k = 0; k < 8; ++k) slots[k] = FindPrintGlyph(word.codes[k].Text());

  std::string line;
  line.reserve(2 * (6 + 8 * (96 + wordGlyphGap)) + 64);
  line += '\t';
  line += BitImageCommand(wordImageColumns);
  for (int slot : slots) {
    AppendUpperBand(line, slot);
    line.append(wordGlyphGap, '\0');
  }
  // The meaning's own CR LF takes the head to the next line for the lower band.
  line += '\t';
  line += word.reading.Text();
  line += '\t';
  line += word.meaning.Text();
  line += '\t';
  line += BitImageCommand(wordImageColumns);
  for (int slot : slots) {
    AppendLowerBand(line, slot);
    line.append(wordGlyphGap, '\0');
  }
  WriteBytes(programState.printFile, line);
}
