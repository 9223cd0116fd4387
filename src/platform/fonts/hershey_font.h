#pragma once
// A Hershey vector font in the .jhf text form: one glyph per record, in
// font units with y growing downwards.
#include <string>
#include <vector>

struct HersheyPoint {
  int x, y;
};

struct HersheyGlyph {
  int left = 0, right = 0;  // the pen starts at left and moves on to right
  std::vector<std::vector<HersheyPoint>> strokes;  // each drawn pen-down
};

// The glyphs in file order. Throws std::runtime_error naming the file if it
// cannot be read or a record is malformed.
std::vector<HersheyGlyph> LoadHersheyFont(const std::string& path);
