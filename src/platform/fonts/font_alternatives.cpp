#include "font_alternatives.h"

#include <array>

namespace {
struct Alternatives {
  char32_t codePoint;
  std::array<char32_t, 2> others;
  size_t count;
};

// Shapes that fonts commonly file under a neighbouring code point.
constexpr std::array<Alternatives, 9> kAlternatives = {{
    {0x25BA, {0x25B6, 0}, 1},       // pointer right
    {0x25C4, {0x25C0, 0}, 1},       // pointer left
    {0x00DF, {0x03B2, 0}, 1},       // sharp s doubles as beta
    {0x00B5, {0x03BC, 0}, 1},       // micro sign as mu
    {0x03A9, {0x2126, 0}, 1},       // omega as ohm sign
    {0x03C6, {0x03D5, 0x2205}, 2},  // phi
    {0x03B5, {0x2208, 0}, 1},       // epsilon doubles as "element of"
    {0x2219, {0x00B7, 0x22C5}, 2},  // bullet operator
    {0x00A0, {0x0020, 0}, 1},       // no-break space
}};
}  // namespace

std::span<const char32_t> UnicodeAlternatives(char32_t codePoint) {
  for (const Alternatives& entry : kAlternatives) {
    if (entry.codePoint == codePoint) return {entry.others.data(), entry.count};
  }
  return {};
}
