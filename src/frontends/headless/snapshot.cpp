/*
 * Turns a VirtualScreen into trace files. TextRows converts each cell row from the PC character
 * set to UTF-8. SnapshotText builds the text dump from those rows, or from the graphics texts.
 * WritePng writes the frame buffer as a palette PNG through libpng.
 */
#include "frontends/headless/snapshot.h"

#include <png.h>

#include <cstdio>

#include "platform/cp437.h"

std::vector<std::string> TextRows(const VirtualScreen& screen) {
  std::vector<std::string> rows;
  for (const auto& row : screen.cells) {
    std::string bytes;
    for (const TextCell& cell : row) bytes += static_cast<char>(cell.character);
    std::string text = Cp437ToUtf8(bytes);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  return rows;
}

std::string SnapshotText(const VirtualScreen& screen) {
  std::string out;
  if (!screen.graphicsMode) {
    out = "text\n";
    for (const std::string& row : TextRows(screen)) out += row + "\n";
    return out;
  }
  out = "graphics\n";
  for (const GraphicsText& t : screen.texts) {
    std::string text = Cp437ToUtf8(t.text);
    // Line breaks in a drawn text become spaces, so each text keeps to one line of the dump.
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    out += std::to_string(t.x) + " " + std::to_string(t.y) + " " +
           (t.font == GraphicsFont::Bitmap8 ? "bitmap " : "stroked ") + text + "\n";
  }
  return out;
}

bool WritePng(const VirtualScreen& screen, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so setjmp must run before any write; that path
  // frees the structs and closes the file.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = PaletteRgb(i);
    palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>((rgb >> 8) & 0xFF),
                           static_cast<png_byte>(rgb & 0xFF)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < screenHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(screen.frame.data() + y * screenWidth));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The result comes from fclose, so a failed final flush still returns false.
  return std::fclose(file) == 0;
}
