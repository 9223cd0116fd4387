#include "frontends/sdl/picture_damage.h"

#include <algorithm>
#include <cstring>

namespace {

int CeilDivide(int64_t a, int64_t b) { return static_cast<int>((a + b - 1) / b); }

// Rows with the same span next to each other become one rectangle.
void AddRowSpan(std::vector<PixelRect>& rects, int y, int height, int first, int last) {
  PixelRect span{first, y, last - first + 1, height};
  if (!rects.empty()) {
    PixelRect& previous = rects.back();
    if (previous.x == span.x && previous.width == span.width && previous.y + previous.height == y) {
      previous.height += height;
      return;
    }
  }
  rects.push_back(span);
}

bool CursorAt(const ShownText& text, int row, int column) {
  return text.cursorRow == row + 1 && text.cursorColumn == column + 1;
}

}  // namespace

ShownText TextAsShown(const VirtualScreen& screen, bool blinkShown, bool cursorShown) {
  ShownText text;
  text.cells = screen.cells;
  text.blinkShown = blinkShown;
  bool onScreen = screen.cursorRow >= 1 && screen.cursorRow <= textRows && screen.cursorColumn >= 1 &&
                  screen.cursorColumn <= textColumns;
  if (cursorShown && onScreen) {
    text.cursorRow = screen.cursorRow;
    text.cursorColumn = screen.cursorColumn;
  }
  return text;
}

std::vector<PixelRect> ChangedTextRects(const ShownText& before, const ShownText& now) {
  std::vector<PixelRect> rects;
  bool blinkChanged = before.blinkShown != now.blinkShown;
  for (int row = 0; row < textRows; ++row) {
    int first = -1;
    int last = -1;
    for (int column = 0; column < textColumns; ++column) {
      const TextCell& a = before.cells[row][column];
      const TextCell& b = now.cells[row][column];
      bool changed = a.character != b.character || a.attribute != b.attribute ||
                     (blinkChanged && (b.attribute & 0x80) != 0) ||
                     CursorAt(before, row, column) != CursorAt(now, row, column);
      if (!changed) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first >= 0) AddRowSpan(rects, row * 16, 16, first * 8, last * 8 + 7);
  }
  return rects;
}

std::vector<PixelRect> ChangedFrameRects(std::span<const uint8_t> before, std::span<const uint8_t> now, int width) {
  std::vector<PixelRect> rects;
  int rows = static_cast<int>(std::min(before.size(), now.size()) / static_cast<size_t>(width));
  int bandTop = -1;
  int bandFirst = 0;
  int bandLast = 0;
  for (int y = 0; y <= rows; ++y) {
    const uint8_t* a = y < rows ? &before[static_cast<size_t>(y * width)] : nullptr;
    const uint8_t* b = y < rows ? &now[static_cast<size_t>(y * width)] : nullptr;
    bool changed = y < rows && std::memcmp(a, b, static_cast<size_t>(width)) != 0;
    if (!changed) {
      if (bandTop >= 0) rects.push_back({bandFirst, bandTop, bandLast - bandFirst + 1, y - bandTop});
      bandTop = -1;
      continue;
    }
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = width - 1;
    while (a[last] == b[last]) --last;
    if (bandTop < 0) {
      bandTop = y;
      bandFirst = first;
      bandLast = last;
    } else {
      bandFirst = std::min(bandFirst, first);
      bandLast = std::max(bandLast, last);
    }
  }
  return rects;
}

PixelRect WindowRectOf(const PixelRect& pictureRect, int pictureWidth, int pictureHeight, const PictureArea& area) {
  if (area.width <= 0 || area.height <= 0) return {};
  // Window pixel x shows picture column x * pictureWidth / area.width: the
  // first window pixel to show column c is the ceiling of c * area.width /
  // pictureWidth.
  int left = CeilDivide(int64_t{pictureRect.x} * area.width, pictureWidth);
  int right = CeilDivide(int64_t{pictureRect.x + pictureRect.width} * area.width, pictureWidth);
  int top = CeilDivide(int64_t{pictureRect.y} * area.height, pictureHeight);
  int bottom = CeilDivide(int64_t{pictureRect.y + pictureRect.height} * area.height, pictureHeight);
  return {area.x + left, area.y + top, right - left, bottom - top};
}

void ScaleIntoWindow(std::span<const uint32_t> picture, int pictureWidth, int pictureHeight, const PictureArea& area,
                     const PixelRect& windowRect, uint8_t* out, int pitchBytes) {
  if (windowRect.width <= 0 || windowRect.height <= 0) return;
  std::vector<int> columns(static_cast<size_t>(windowRect.width));
  for (int i = 0; i < windowRect.width; ++i)
    columns[static_cast<size_t>(i)] =
        static_cast<int>(int64_t{windowRect.x + i - area.x} * pictureWidth / area.width);
  int previousSource = -1;
  uint32_t* previousRow = nullptr;
  for (int i = 0; i < windowRect.height; ++i) {
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(i) * pitchBytes);
    int source = static_cast<int>(int64_t{windowRect.y + i - area.y} * pictureHeight / area.height);
    if (source == previousSource) {
      std::memcpy(row, previousRow, static_cast<size_t>(windowRect.width) * sizeof(uint32_t));
    } else {
      const uint32_t* in = &picture[static_cast<size_t>(source) * static_cast<size_t>(pictureWidth)];
      for (int x = 0; x < windowRect.width; ++x) row[x] = in[columns[static_cast<size_t>(x)]];
    }
    previousSource = source;
    previousRow = row;
  }
}
