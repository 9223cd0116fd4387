#pragma once
// The PC character set (code page 437) and Unicode, for the edges of the
// program: trace dumps, the window's keyboard and the fonts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

char32_t Cp437ToUnicode(uint8_t character);
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);
std::string Cp437ToUtf8(std::string_view text);
// The code points of UTF-8 text; each byte of a malformed sequence gives
// U+FFFD, which has no place in the PC character set.
std::vector<char32_t> Utf8CodePoints(std::string_view text);
// UTF-8 text in the PC character set; a character without a place there
// (and a malformed byte) becomes '?'.
std::string Utf8ToCp437(std::string_view text);
