/*
 * Parses a typed number by hand, keeping the running value in a long and checking the limit after
 * every digit so it can never overflow.
 */
#include "common/number_rule.h"

std::optional<int16_t> ConvertTypedNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  }
  // Nothing left after the blanks, sign or "$" is not a number; neither is any trailing blank.
  if (i >= text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * (hex ? 16 : 10) + digit;
    // 32768 passes here only so that "-32768" can be negated below; a plain "32768" fails the
    // later check.
    if (value > (hex ? 0xFFFFL : 32768L)) return std::nullopt;
  }
  if (hex) {
    // The 16-bit pattern is read as signed: "$FFFF" gives 65535 and then -1.
    auto pattern = static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int16_t>(negative ? -pattern : pattern);
  }
  if (negative) value = -value;
  if (value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}
