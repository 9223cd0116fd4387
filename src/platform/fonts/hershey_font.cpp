#include "hershey_font.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
// Coordinates are letters counted from 'R'; " R" lifts the pen.
int Coordinate(char c) { return c - 'R'; }

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
}  // namespace

std::vector<HersheyGlyph> LoadHersheyFont(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path + " (Debian package hershey-fonts-data)");
  std::stringstream contents;
  contents << file.rdbuf();
  const std::string text = contents.str();

  std::vector<HersheyGlyph> glyphs;
  size_t at = 0;
  while (true) {
    while (at < text.size() && IsLineBreak(text[at])) ++at;
    if (at >= text.size()) break;
    // Columns 1-5 number the glyph, 6-8 count the coordinate pairs, the
    // first pair being the left and right bounds.
    if (at + 8 > text.size()) throw std::runtime_error(path + ": record header cut short");
    int pairCount = 0;
    try {
      pairCount = std::stoi(text.substr(at + 5, 3));
    } catch (const std::exception&) {
      throw std::runtime_error(path + ": bad vertex count in record " + std::to_string(glyphs.size() + 1));
    }
    at += 8;
    // Long records wrap onto further lines, so line breaks are skipped.
    std::string pairs;
    while (pairs.size() < 2 * static_cast<size_t>(pairCount) && at < text.size()) {
      if (!IsLineBreak(text[at])) pairs += text[at];
      ++at;
    }
    if (pairCount < 1 || pairs.size() < 2 * static_cast<size_t>(pairCount)) {
      throw std::runtime_error(path + ": record " + std::to_string(glyphs.size() + 1) + " cut short");
    }
    while (at < text.size() && !IsLineBreak(text[at])) ++at;  // trailing blanks
    HersheyGlyph glyph;
    glyph.left = Coordinate(pairs[0]);
    glyph.right = Coordinate(pairs[1]);
    bool penUp = true;
    for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
      if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
        penUp = true;
        continue;
      }
      if (penUp) glyph.strokes.emplace_back();
      penUp = false;
      glyph.strokes.back().push_back({Coordinate(pairs[i]), Coordinate(pairs[i + 1])});
    }
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}
