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
  if (area.smooth) {
    // Window pixel j covers picture columns [j * pictureWidth / area.width,
    // (j + 1) * pictureWidth / area.width): it shows column c when that
    // span overlaps [c, c + 1).
    int left = static_cast<int>(int64_t{pictureRect.x} * area.width / pictureWidth);
    int right = CeilDivide(int64_t{pictureRect.x + pictureRect.width} * area.width, pictureWidth);
    int top = static_cast<int>(int64_t{pictureRect.y} * area.height / pictureHeight);
    int bottom = CeilDivide(int64_t{pictureRect.y + pictureRect.height} * area.height, pictureHeight);
    return {area.x + left, area.y + top, right - left, bottom - top};
  }
  // Window pixel x shows picture column x * pictureWidth / area.width: the
  // first window pixel to show column c is the ceiling of c * area.width /
  // pictureWidth.
  int left = CeilDivide(int64_t{pictureRect.x} * area.width, pictureWidth);
  int right = CeilDivide(int64_t{pictureRect.x + pictureRect.width} * area.width, pictureWidth);
  int top = CeilDivide(int64_t{pictureRect.y} * area.height, pictureHeight);
  int bottom = CeilDivide(int64_t{pictureRect.y + pictureRect.height} * area.height, pictureHeight);
  return {area.x + left, area.y + top, right - left, bottom - top};
}

std::vector<PixelShare> CoveredPixels(int windowPixel, int pictureSize, int areaSize) {
  std::vector<PixelShare> shares;
  if (areaSize <= 0 || pictureSize <= 0 || windowPixel < 0 || windowPixel >= areaSize) return shares;
  // In units of 1 / areaSize of a picture pixel: the window pixel covers
  // [start, end), picture pixel s covers [s * areaSize, (s + 1) * areaSize).
  const int64_t start = int64_t{windowPixel} * pictureSize;
  const int64_t end = start + pictureSize;
  int given = 0;
  for (int64_t s = start / areaSize; s * areaSize < end; ++s) {
    int64_t overlap = std::min(end, (s + 1) * areaSize) - std::max(start, s * areaSize);
    int weight = static_cast<int>((overlap * 256 + pictureSize / 2) / pictureSize);
    shares.push_back({static_cast<int>(s), weight});
    given += weight;
  }
  // Rounding may leave the shares a little off 256: the largest takes it up.
  auto largest = std::max_element(shares.begin(), shares.end(),
                                  [](const PixelShare& a, const PixelShare& b) { return a.weight < b.weight; });
  largest->weight += 256 - given;
  return shares;
}

namespace {

// The smooth scaling: each window pixel is the picture pixels it covers,
// weighted by their shares across and down; across first, once for each
// picture row that the rectangle needs.
void BlendIntoWindow(std::span<const uint32_t> picture, int pictureWidth, int pictureHeight, const PictureArea& area,
                     const PixelRect& windowRect, uint8_t* out, int pitchBytes) {
  std::vector<std::vector<PixelShare>> across(static_cast<size_t>(windowRect.width));
  for (int i = 0; i < windowRect.width; ++i)
    across[static_cast<size_t>(i)] = CoveredPixels(windowRect.x + i - area.x, pictureWidth, area.width);
  std::vector<std::vector<PixelShare>> down(static_cast<size_t>(windowRect.height));
  for (int i = 0; i < windowRect.height; ++i)
    down[static_cast<size_t>(i)] = CoveredPixels(windowRect.y + i - area.y, pictureHeight, area.height);
  const int firstRow = down.front().front().pixel;
  const int lastRow = down.back().back().pixel;
  // The picture rows blended across: three channels of 8.8 fixed point a pixel.
  const size_t rowLength = static_cast<size_t>(windowRect.width) * 3;
  std::vector<uint16_t> rows(static_cast<size_t>(lastRow - firstRow + 1) * rowLength);
  for (int r = firstRow; r <= lastRow; ++r) {
    const uint32_t* in = &picture[static_cast<size_t>(r) * static_cast<size_t>(pictureWidth)];
    uint16_t* blended = &rows[static_cast<size_t>(r - firstRow) * rowLength];
    for (int i = 0; i < windowRect.width; ++i) {
      uint32_t red = 0, green = 0, blue = 0;
      for (const PixelShare& share : across[static_cast<size_t>(i)]) {
        uint32_t p = in[share.pixel];
        red += (p >> 16 & 0xFF) * static_cast<uint32_t>(share.weight);
        green += (p >> 8 & 0xFF) * static_cast<uint32_t>(share.weight);
        blue += (p & 0xFF) * static_cast<uint32_t>(share.weight);
      }
      blended[i * 3] = static_cast<uint16_t>(red);
      blended[i * 3 + 1] = static_cast<uint16_t>(green);
      blended[i * 3 + 2] = static_cast<uint16_t>(blue);
    }
  }
  for (int j = 0; j < windowRect.height; ++j) {
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(j) * pitchBytes);
    const std::vector<PixelShare>& shares = down[static_cast<size_t>(j)];
    for (int i = 0; i < windowRect.width; ++i) {
      uint32_t channel[3] = {0, 0, 0};
      for (const PixelShare& share : shares) {
        const uint16_t* blended = &rows[static_cast<size_t>(share.pixel - firstRow) * rowLength + i * 3];
        for (int c = 0; c < 3; ++c) channel[c] += blended[c] * static_cast<uint32_t>(share.weight);
      }
      for (uint32_t& c : channel) c = std::min<uint32_t>((c + 32768) >> 16, 255);
      row[i] = channel[0] << 16 | channel[1] << 8 | channel[2];
    }
  }
}

}  // namespace

void ScaleIntoWindow(std::span<const uint32_t> picture, int pictureWidth, int pictureHeight, const PictureArea& area,
                     const PixelRect& windowRect, uint8_t* out, int pitchBytes) {
  if (windowRect.width <= 0 || windowRect.height <= 0) return;
  if (area.smooth) {
    BlendIntoWindow(picture, pictureWidth, pictureHeight, area, windowRect, out, pitchBytes);
    return;
  }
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
