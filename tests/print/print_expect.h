#pragma once
// Expected printer bytes built from the published dot layout, independently
// of the program's writer, for the byte-exact tests of the print files.
#include <cstdint>
#include <string>
#include <vector>

namespace print_expect {

using Bytes = std::vector<uint8_t>;

// Each digit's four dots doubled, as a printer byte.
inline uint8_t Doubled(char digit) {
  static const uint8_t table[16] = {0x00, 0x03, 0x0C, 0x0F, 0x30, 0x33, 0x3C, 0x3F,
                                    0xC0, 0xC3, 0xCC, 0xCF, 0xF0, 0xF3, 0xFC, 0xFF};
  if (digit >= '0' && digit <= '9') return table[digit - '0'];
  if (digit >= 'A' && digit <= 'F') return table[digit - 'A' + 10];
  return 0;
}

// 16 columns of U1 U2 U3 U1 U2 U3 from 64 digits (missing digits are 0).
inline Bytes Upper(std::string digits) {
  digits.resize(64, '0');
  Bytes out;
  for (size_t g = 0; g < 16; ++g)
    for (int twice = 0; twice < 2; ++twice)
      for (size_t d = 0; d < 3; ++d) out.push_back(Doubled(digits[4 * g + d]));
  return out;
}

// 16 columns of V 00 00 V 00 00.
inline Bytes Lower(std::string digits) {
  digits.resize(64, '0');
  Bytes out;
  for (size_t g = 0; g < 16; ++g)
    for (int twice = 0; twice < 2; ++twice) out.insert(out.end(), {Doubled(digits[4 * g + 3]), 0, 0});
  return out;
}

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
inline void Append(Bytes& out, const std::string& more) { out.insert(out.end(), more.begin(), more.end()); }

inline Bytes Slice(const Bytes& bytes, size_t start, size_t length) {
  if (start >= bytes.size()) return {};
  length = std::min(length, bytes.size() - start);
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
               bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
}

}  // namespace print_expect
