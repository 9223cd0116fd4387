#pragma once
// A Linux console font (PSF version 1 or 2, gzip'd or plain) that is 8 dots
// wide, with the Unicode table that says which glyph draws which character.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct PsfFont {
  int height = 0;  // rows per glyph, one byte each
  std::vector<uint8_t> glyphs;
  std::unordered_map<char32_t, size_t> glyphOfCodePoint;

  // The rows of the glyph for a code point, or an empty span if the font
  // does not have it.
  std::span<const uint8_t> Find(char32_t codePoint) const;
};

// Throws std::runtime_error naming the file if it cannot be read, is not a
// PSF font, is not 8 dots wide or has no Unicode table.
PsfFont LoadPsfFont(const std::string& path);
