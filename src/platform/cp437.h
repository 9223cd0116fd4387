#pragma once
// The PC character set (code page 437) and Unicode, for the edges of the
// program: trace dumps, the window's keyboard and the fonts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

char32_t Cp437ToUnicode(uint8_t character);
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);
std::string Cp437ToUtf8(std::string_view text);
