// tangocho-icon: draws the program's icon from one 16x16 glyph of a data
// set's glyph file: PNGs of 48x48 and 128x128 pixels (3 and 8 pixels a dot)
// and a scalable SVG, white dots on the blue of the program's text screen.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"
#include "glyphs/glyph_hex.h"

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};
constexpr Rgba blue{0, 0, 170, 255};
constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba clear{0, 0, 0, 0};

// The glyph with this code, read record by record; nothing when absent.
std::optional<GlyphBitmap> FindGlyphInFile(const std::string& path, const std::string& code) {
  std::ifstream in(path, std::ios::binary);
  GlyphRecordBytes bytes{};
  while (in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
    GlyphRecord record = DecodeGlyphRecord(bytes);
    std::string recordCode = record.code.Text();
    while (!recordCode.empty() && recordCode.back() == ' ') recordCode.pop_back();
    if (recordCode == code) return DecodeGlyphHex(record.bitmap.Text().substr(0, 64));
  }
  return std::nullopt;
}

// One pixel of the icon at this many pixels a dot: the corners of the blue
// square are cut round by one dot's quarter circle.
Rgba IconPixel(const GlyphBitmap& glyph, int scale, int x, int y) {
  const int size = 16 * scale;
  const double radius = scale;
  double cx = x + 0.5 < radius ? radius : (x + 0.5 > size - radius ? size - radius : x + 0.5);
  double cy = y + 0.5 < radius ? radius : (y + 0.5 > size - radius ? size - radius : y + 0.5);
  double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
  if (dx * dx + dy * dy > radius * radius) return clear;
  return glyph.At(x / scale + 1, y / scale + 1) ? white : blue;
}

bool WritePng(const GlyphBitmap& glyph, int scale, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  const int size = 16 * scale;
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba p = IconPixel(glyph, scale, x, y);
      png_byte* q = &row[static_cast<size_t>(x) * 4];
      q[0] = p.r, q[1] = p.g, q[2] = p.b, q[3] = p.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0;
}

bool WriteSvg(const GlyphBitmap& glyph, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 16 16\""
         " shape-rendering=\"crispEdges\">\n"
         "  <rect width=\"16\" height=\"16\" rx=\"1\" fill=\"#0000aa\"/>\n"
         "  <path fill=\"#ffffff\" d=\"";
  for (int row = 1; row <= 16; ++row)
    for (int column = 1; column <= 16; ++column)
      if (glyph.At(column, row)) out << 'M' << column - 1 << ' ' << row - 1 << "h1v1h-1z";
  out << "\"/>\n</svg>\n";
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: tangocho-icon GLYPHFILE CODE DIR\n", stderr);
    return 2;
  }
  const std::string directory = argv[3];
  std::optional<GlyphBitmap> glyph = FindGlyphInFile(argv[1], argv[2]);
  if (!glyph) {
    std::fprintf(stderr, "tangocho-icon: no glyph %s in %s\n", argv[2], argv[1]);
    return 1;
  }
  if (!WritePng(*glyph, 3, directory + "/tangocho-48.png") || !WritePng(*glyph, 8, directory + "/tangocho-128.png") ||
      !WriteSvg(*glyph, directory + "/tangocho.svg")) {
    std::fprintf(stderr, "tangocho-icon: cannot write the icons in %s\n", directory.c_str());
    return 1;
  }
  return 0;
}
