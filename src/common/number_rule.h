#pragma once
// The one rule for every number the user types: leading blanks, an optional
// sign, then decimal digits or "$" and hexadecimal digits, and nothing after.
#include <cstdint>
#include <optional>
#include <string_view>

// The value, or nothing when the text is not a number. Decimal values must fit
// a signed 16-bit integer; hexadecimal ones are a 16-bit pattern ($FFFF is -1).
std::optional<int16_t> ConvertTypedNumber(std::string_view text);
