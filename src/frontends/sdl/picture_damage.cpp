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

namespace {

// Along one axis of a smooth area, for a run of window pixels: the first
// picture pixel each covers and the shares (of 256) of it and the next ones,
// kept flat so that a whole window needs no allocation per pixel.
struct AxisShares {
  std::vector<int> first;
  std::vector<int> offset;  // shares of window pixel i: weights[offset[i]] up to weights[offset[i + 1]]
  std::vector<uint32_t> weights;
};

// Appends window pixel j's shares: in units of 1 / areaSize of a picture
// pixel it covers [j * pictureSize, (j + 1) * pictureSize), picture pixel s
// covers [s * areaSize, (s + 1) * areaSize). Rounding may leave the shares a
// little off 256: the largest takes it up. Returns its first picture pixel.
int AppendShares(int j, int pictureSize, int areaSize, std::vector<uint32_t>& weights) {
  const int64_t start = int64_t{j} * pictureSize;
  const int64_t end = start + pictureSize;
  const size_t from = weights.size();
  int given = 0;
  for (int64_t s = start / areaSize; s * areaSize < end; ++s) {
    int64_t overlap = std::min(end, (s + 1) * areaSize) - std::max(start, s * areaSize);
    auto weight = static_cast<uint32_t>((overlap * 256 + pictureSize / 2) / pictureSize);
    weights.push_back(weight);
    given += static_cast<int>(weight);
  }
  auto largest = std::max_element(weights.begin() + static_cast<ptrdiff_t>(from), weights.end());
  *largest = static_cast<uint32_t>(static_cast<int>(*largest) + 256 - given);
  return static_cast<int>(start / areaSize);
}

AxisShares SharesAlong(int firstWindowPixel, int count, int pictureSize, int areaSize) {
  AxisShares shares;
  shares.first.resize(static_cast<size_t>(count));
  shares.offset.resize(static_cast<size_t>(count) + 1);
  shares.weights.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    shares.offset[static_cast<size_t>(i)] = static_cast<int>(shares.weights.size());
    shares.first[static_cast<size_t>(i)] = AppendShares(firstWindowPixel + i, pictureSize, areaSize, shares.weights);
  }
  shares.offset[static_cast<size_t>(count)] = static_cast<int>(shares.weights.size());
  return shares;
}

// The pixels (0xRRGGBB, `step` apart) blended by these shares: red and blue
// side by side in one multiplication, green in another; the shares add up
// to 256, so no channel runs into the next.
inline uint32_t Blend(const uint32_t* pixels, size_t step, const uint32_t* weights, int count) {
  uint32_t redBlue = 0x800080;
  uint32_t green = 0x8000;
  for (int k = 0; k < count; ++k) {
    uint32_t p = pixels[static_cast<size_t>(k) * step];
    redBlue += (p & 0xFF00FF) * weights[k];
    green += (p & 0xFF00) * weights[k];
  }
  return ((redBlue >> 8) & 0xFF00FF) | ((green >> 8) & 0xFF00);
}

// The smooth scaling: each window pixel is the picture pixels it covers,
// weighted by their shares across and down; across first, once for each
// picture row that the rectangle needs.
void BlendIntoWindow(std::span<const uint32_t> picture, int pictureWidth, int pictureHeight, const PictureArea& area,
                     const PixelRect& windowRect, uint8_t* out, int pitchBytes) {
  const AxisShares across = SharesAlong(windowRect.x - area.x, windowRect.width, pictureWidth, area.width);
  const AxisShares down = SharesAlong(windowRect.y - area.y, windowRect.height, pictureHeight, area.height);
  const int firstRow = down.first.front();
  const int lastRow = down.first.back() + (down.offset.back() - down.offset[down.offset.size() - 2]) - 1;
  const auto width = static_cast<size_t>(windowRect.width);
  std::vector<uint32_t> rows(static_cast<size_t>(lastRow - firstRow + 1) * width);
  for (int r = firstRow; r <= lastRow; ++r) {
    const uint32_t* in = &picture[static_cast<size_t>(r) * static_cast<size_t>(pictureWidth)];
    uint32_t* blended = &rows[static_cast<size_t>(r - firstRow) * width];
    for (size_t i = 0; i < width; ++i) {
      int from = across.offset[i];
      blended[i] = Blend(in + across.first[i], 1, &across.weights[static_cast<size_t>(from)], across.offset[i + 1] - from);
    }
  }
  for (int j = 0; j < windowRect.height; ++j) {
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(j) * pitchBytes);
    const auto jj = static_cast<size_t>(j);
    const uint32_t* column = &rows[static_cast<size_t>(down.first[jj] - firstRow) * width];
    const uint32_t* weights = &down.weights[static_cast<size_t>(down.offset[jj])];
    const int count = down.offset[jj + 1] - down.offset[jj];
    if (count == 1) {
      std::memcpy(row, column, width * sizeof(uint32_t));
      continue;
    }
    for (size_t i = 0; i < width; ++i) row[i] = Blend(column + i, width, weights, count);
  }
}

}  // namespace

std::vector<PixelShare> CoveredPixels(int windowPixel, int pictureSize, int areaSize) {
  std::vector<PixelShare> shares;
  if (areaSize <= 0 || pictureSize <= 0 || windowPixel < 0 || windowPixel >= areaSize) return shares;
  std::vector<uint32_t> weights;
  int first = AppendShares(windowPixel, pictureSize, areaSize, weights);
  for (size_t k = 0; k < weights.size(); ++k) shares.push_back({first + static_cast<int>(k), static_cast<int>(weights[k])});
  return shares;
}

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
