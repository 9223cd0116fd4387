#pragma once
// What each character of the PC character set looks like, named by its
// Unicode code point, so that it can be found in a Unicode-indexed font.
#include <cstdint>
#include <span>

// The code point that code page 437 shows for a character. The control
// codes show as the PC's symbols (0x01 is a smiling face), 0x00 as a blank.
char32_t Cp437ToUnicode(uint8_t character);

// Code points a font may have drawn the same shape under instead, in order
// of preference (e.g. the black right-pointing triangle for the pointer).
std::span<const char32_t> UnicodeAlternatives(char32_t codePoint);
