// Build-time tool: turns Debian's console fonts and a Hershey vector font
// into the constant tables behind fonts.h, so nothing is read at run time.
//
//   generate_fonts --out FILE.cpp --font8 PSF... --font16 PSF... --stroked JHF
//
// --font8 and --font16 may repeat; earlier fonts are preferred, later ones
// fill in characters the earlier ones lack.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "font_alternatives.h"
#include "platform/cp437.h"
#include "hershey_font.h"
#include "psf_font.h"

namespace {
struct Options {
  std::string out, stroked;
  std::vector<std::string> fonts8, fonts16;
};

template <size_t Rows>
using Bitmaps = std::array<std::array<uint8_t, Rows>, 256>;

struct Segment {
  int x1, y1, x2, y2;
};

struct StrokedGlyph {
  size_t first = 0, count = 0;
  int advance = 0;
};

struct StrokedFont {
  std::vector<Segment> segments;
  std::array<StrokedGlyph, 256> glyphs;
};

// The stroked font covers printable ASCII, stored in the file from space on.
constexpr uint8_t kFirstStroked = 32, kLastStroked = 126;
constexpr int kBandHeight = 40;  // pixels below the anchor a glyph may use

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view flag = argv[i];
    std::string value = argv[i + 1];
    if (flag == "--out") {
      options.out = value;
    } else if (flag == "--stroked") {
      options.stroked = value;
    } else if (flag == "--font8") {
      options.fonts8.push_back(value);
    } else if (flag == "--font16") {
      options.fonts16.push_back(value);
    } else {
      throw std::runtime_error("unknown option " + std::string(flag));
    }
  }
  if (argc % 2 == 0 || options.out.empty() || options.stroked.empty() || options.fonts8.empty() ||
      options.fonts16.empty()) {
    throw std::runtime_error("usage: generate_fonts --out FILE --font8 PSF... --font16 PSF... --stroked JHF");
  }
  return options;
}

std::vector<PsfFont> LoadPsfFonts(const std::vector<std::string>& paths, int height) {
  std::vector<PsfFont> fonts;
  for (const std::string& path : paths) {
    fonts.push_back(LoadPsfFont(path));
    if (fonts.back().height != height) {
      throw std::runtime_error(path + " is " + std::to_string(fonts.back().height) + " rows high, not " +
                               std::to_string(height));
    }
  }
  return fonts;
}

// The exact code point from any font beats a look-alike from the first.
std::span<const uint8_t> FindShape(const std::vector<PsfFont>& fonts, uint8_t character) {
  char32_t codePoint = Cp437ToUnicode(character);
  std::vector<char32_t> wanted{codePoint};
  for (char32_t other : UnicodeAlternatives(codePoint)) wanted.push_back(other);
  for (char32_t candidate : wanted) {
    for (const PsfFont& font : fonts) {
      std::span<const uint8_t> rows = font.Find(candidate);
      if (!rows.empty()) return rows;
    }
  }
  return {};
}

// Fills what the fonts have and lists the characters they lack.
template <size_t Rows>
std::vector<uint8_t> FillBitmaps(const std::vector<PsfFont>& fonts, Bitmaps<Rows>& bitmaps) {
  std::vector<uint8_t> missing;
  for (int c = 0; c < 256; ++c) {
    auto character = static_cast<uint8_t>(c);
    std::span<const uint8_t> rows = FindShape(fonts, character);
    if (rows.empty()) {
      missing.push_back(character);
    } else {
      std::copy(rows.begin(), rows.end(), bitmaps[character].begin());
    }
  }
  return missing;
}

Bitmaps<16> BuildFont8x16(const std::vector<PsfFont>& fonts) {
  Bitmaps<16> bitmaps{};
  std::vector<uint8_t> missing = FillBitmaps(fonts, bitmaps);
  std::span<const uint8_t> question = FindShape(fonts, '?');
  if (question.empty()) throw std::runtime_error("the 16-row fonts lack even '?'");
  for (uint8_t character : missing) {
    std::cerr << "generate_fonts: no 16-row glyph for CP437 0x" << std::hex << int{character} << std::dec
              << ", showing '?'\n";
    std::copy(question.begin(), question.end(), bitmaps[character].begin());
  }
  return bitmaps;
}

// No 8-row console font has a few of the mathematical signs (e.g. infinity),
// so those are squeezed from the 16-row glyph by merging row pairs.
Bitmaps<8> BuildFont8x8(const std::vector<PsfFont>& fonts, const Bitmaps<16>& tall) {
  Bitmaps<8> bitmaps{};
  for (uint8_t character : FillBitmaps(fonts, bitmaps)) {
    for (size_t row = 0; row < 8; ++row) {
      bitmaps[character][row] = static_cast<uint8_t>(tall[character][2 * row] | tall[character][2 * row + 1]);
    }
  }
  return bitmaps;
}

// One font unit per pixel: the font's full height (brackets and descenders)
// is 33 units, which sits centred in the band, and an average character
// advances about 17 pixels.
StrokedFont BuildStrokedFont(const std::string& path) {
  std::vector<HersheyGlyph> glyphs = LoadHersheyFont(path);
  if (glyphs.size() < kLastStroked - kFirstStroked + 1u) {
    throw std::runtime_error(path + " has too few glyphs for printable ASCII");
  }
  int top = 0, bottom = 0;
  for (int c = kFirstStroked; c <= kLastStroked; ++c) {
    for (const auto& stroke : glyphs[c - kFirstStroked].strokes) {
      for (HersheyPoint point : stroke) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
      }
    }
  }
  if (bottom - top >= kBandHeight) throw std::runtime_error(path + " is too tall for the 40-pixel band");
  int down = (kBandHeight - 1 - (bottom - top)) / 2 - top;

  StrokedFont font;
  int spaceAdvance = glyphs[0].right - glyphs[0].left;
  for (StrokedGlyph& glyph : font.glyphs) glyph.advance = spaceAdvance;
  for (int c = kFirstStroked; c <= kLastStroked; ++c) {
    const HersheyGlyph& source = glyphs[c - kFirstStroked];
    StrokedGlyph& glyph = font.glyphs[c];
    glyph.first = font.segments.size();
    glyph.advance = source.right - source.left;
    if (glyph.advance <= 0) throw std::runtime_error(path + ": glyph for '" + char(c) + "' does not advance");
    auto addSegment = [&](HersheyPoint from, HersheyPoint to) {
      Segment segment{from.x - source.left, from.y + down, to.x - source.left, to.y + down};
      if (segment.x1 < 0 || segment.x2 < 0) {
        throw std::runtime_error(path + ": glyph for '" + char(c) + "' reaches left of its origin");
      }
      font.segments.push_back(segment);
    };
    for (const auto& stroke : source.strokes) {
      if (stroke.size() == 1) addSegment(stroke[0], stroke[0]);  // a lone point is a dot
      for (size_t i = 1; i < stroke.size(); ++i) addSegment(stroke[i - 1], stroke[i]);
    }
    glyph.count = font.segments.size() - glyph.first;
  }
  if (font.segments.size() > UINT16_MAX) throw std::runtime_error(path + " has too many strokes");
  return font;
}

std::string Hex(uint8_t value) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[value >> 4] + digits[value & 15];
}

template <size_t Rows>
void WriteBitmaps(std::ostream& out, const char* name, const Bitmaps<Rows>& bitmaps) {
  out << "const uint8_t " << name << "[256][" << Rows << "] = {\n";
  for (size_t c = 0; c < 256; ++c) {
    out << "    {";
    for (size_t row = 0; row < Rows; ++row) out << (row == 0 ? "" : ", ") << Hex(bitmaps[c][row]);
    out << "},  // " << Hex(static_cast<uint8_t>(c)) << "\n";
  }
  out << "};\n\n";
}

void WriteStrokedFont(std::ostream& out, const StrokedFont& font) {
  out << "const StrokeSegment kStrokeSegments[] = {\n";
  for (const Segment& s : font.segments) {
    out << "    {" << s.x1 << ", " << s.y1 << ", " << s.x2 << ", " << s.y2 << "},\n";
  }
  out << "};\n\nconst StrokedGlyph kStrokedGlyphs[256] = {\n";
  for (size_t c = 0; c < 256; ++c) {
    const StrokedGlyph& g = font.glyphs[c];
    out << "    {" << g.first << ", " << g.count << ", " << g.advance << "},  // "
        << Hex(static_cast<uint8_t>(c)) << "\n";
  }
  out << "};\n";
}

std::string FileNames(const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& path : paths) {
    names += ' ';
    names += std::filesystem::path(path).filename().string();
  }
  return names;
}

void WriteTables(const Options& options, const Bitmaps<8>& font8, const Bitmaps<16>& font16,
                 const StrokedFont& stroked) {
  // Written aside and moved into place so a failed run leaves no half file.
  std::string temporary = options.out + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + temporary);
    out << "// Generated at build time by generate_fonts; do not edit.\n"
        << "// 8x8 from:" << FileNames(options.fonts8) << "\n"
        << "// 8x16 from:" << FileNames(options.fonts16) << "\n"
        << "// Stroked from:" << FileNames({options.stroked}) << "\n"
        << "#include \"platform/fonts/font_tables.h\"\n\nnamespace font_tables {\n\n";
    WriteBitmaps(out, "kFont8x8", font8);
    WriteBitmaps(out, "kFont8x16", font16);
    WriteStrokedFont(out, stroked);
    out << "\n}  // namespace font_tables\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, options.out);
}
}  // namespace

int main(int argc, char** argv) {
  try {
    Options options = ParseOptions(argc, argv);
    Bitmaps<16> font16 = BuildFont8x16(LoadPsfFonts(options.fonts16, 16));
    Bitmaps<8> font8 = BuildFont8x8(LoadPsfFonts(options.fonts8, 8), font16);
    WriteTables(options, font8, font16, BuildStrokedFont(options.stroked));
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "generate_fonts: " << error.what() << "\n";
    return 1;
  }
}
