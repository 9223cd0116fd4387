#pragma once
// Where a Unicode-indexed font may keep the shape of a PC character; the
// code page itself is platform/cp437.h.
#include <cstdint>
#include <span>

// Code points a font may have drawn the same shape under instead, in order
// of preference (e.g. the black right-pointing triangle for the pointer).
std::span<const char32_t> UnicodeAlternatives(char32_t codePoint);
