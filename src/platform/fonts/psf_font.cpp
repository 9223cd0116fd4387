/*
 * Loads a PSF console font into a PsfFont. The whole file is read, and decompressed if gzip'd. Its
 * header gives the version, glyph count and height, and the glyph rows are copied out. The
 * version's Unicode table is then walked to fill glyphOfCodePoint, which Find uses to turn a code
 * point into that glyph's rows. Every problem is thrown as std::runtime_error naming the file.
 */
#include "psf_font.h"

#include <zlib.h>

#include <stdexcept>

namespace {
std::vector<uint8_t> ReadGzipFile(const std::string& path) {
  // gzread passes plain files through unchanged, so both forms load alike.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path + " (Debian package console-setup-linux)");
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  // got keeps the last gzread result: 0 ends the loop at the end of the data and a negative value
  // is an error, which is reported only after the file is closed.
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot decompress " + path);
  return bytes;
}

uint32_t ReadLe32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

void AddMapping(PsfFont& font, char32_t codePoint, size_t glyph) {
  // The first glyph listed for a code point is the font's own choice.
  font.glyphOfCodePoint.try_emplace(codePoint, glyph);
}

// PSF1 table: per glyph, 16-bit little-endian code points ending in 0xFFFF;
// after 0xFFFE come combining sequences, which a single cell cannot use.
void ReadPsf1Table(PsfFont& font, const std::vector<uint8_t>& bytes, size_t at, size_t glyphCount) {
  bool inSequence = false;
  // The loop ends after glyphCount terminators or when the bytes run out, so a table cut short
  // leaves its last glyphs without code points.
  for (size_t glyph = 0; glyph < glyphCount && at + 1 < bytes.size(); at += 2) {
    // Two bytes, little-endian: 0x41 0x00 gives U+0041.
    char32_t value = bytes[at] | char32_t{bytes[at + 1]} << 8;
    if (value == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (value == 0xFFFE) {
      inSequence = true;
    } else if (!inSequence) {
      AddMapping(font, value, glyph);
    }
  }
}

// PSF2 table: per glyph, UTF-8 code points ending in byte 0xFF; sequences
// follow byte 0xFE.
void ReadPsf2Table(PsfFont& font, const std::vector<uint8_t>& bytes, size_t at, size_t glyphCount) {
  bool inSequence = false;
  for (size_t glyph = 0; glyph < glyphCount && at < bytes.size();) {
    uint8_t lead = bytes[at];
    if (lead == 0xFF) {
      ++glyph;
      ++at;
      inSequence = false;
      continue;
    }
    if (lead == 0xFE) {
      inSequence = true;
      ++at;
      continue;
    }
    // The lead byte sets the length and keeps only its payload bits. For 0xC3 0xA9 the length is
    // 2, 0xC3 & 0x1F = 0x03, and 0x03 << 6 | 0x29 gives U+00E9.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length && at + i < bytes.size(); ++i) value = value << 6 | (bytes[at + i] & 0x3F);
    at += length;
    if (!inSequence) AddMapping(font, value, glyph);
  }
}
}  // namespace

std::span<const uint8_t> PsfFont::Find(char32_t codePoint) const {
  auto found = glyphOfCodePoint.find(codePoint);
  if (found == glyphOfCodePoint.end()) return {};
  // Glyph rows lie one after another, height bytes each, so glyph 65 of a 16-row font is bytes
  // 1040 to 1055.
  return std::span(glyphs).subspan(found->second * static_cast<size_t>(height), static_cast<size_t>(height));
}

PsfFont LoadPsfFont(const std::string& path) {
  std::vector<uint8_t> bytes = ReadGzipFile(path);
  PsfFont font;
  size_t glyphCount = 0;
  size_t glyphStart = 0;
  bool hasTable = false;
  bool psf2 = false;
  // A PSF1 header is four bytes. Bit 0 of the mode byte makes 512 glyphs instead of 256, bits 1
  // and 2 say a Unicode table follows, and the fourth byte is the height.
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    glyphCount = (bytes[2] & 0x01) != 0 ? 512 : 256;
    hasTable = (bytes[2] & 0x06) != 0;
    font.height = bytes[3];
    glyphStart = 4;
  } else if (bytes.size() >= 32 && ReadLe32(bytes, 0) == 0x864AB572) {
    psf2 = true;
    glyphStart = ReadLe32(bytes, 8);
    hasTable = (ReadLe32(bytes, 12) & 1) != 0;
    glyphCount = ReadLe32(bytes, 16);
    font.height = static_cast<int>(ReadLe32(bytes, 24));
    uint32_t width = ReadLe32(bytes, 28);
    // At 8 dots a row is one byte, so a glyph's byte size must equal its height.
    if (width != 8 || ReadLe32(bytes, 20) != static_cast<uint32_t>(font.height)) {
      throw std::runtime_error(path + " is not 8 dots wide");
    }
  } else {
    throw std::runtime_error(path + " is not a PSF console font");
  }
  if (!hasTable) throw std::runtime_error(path + " has no Unicode table");
  size_t glyphBytes = glyphCount * static_cast<size_t>(font.height);
  // A zero height would leave every glyph empty, and Find would then report each mapped code point
  // as missing.
  if (font.height <= 0 || bytes.size() < glyphStart + glyphBytes) throw std::runtime_error(path + " is cut short");
  font.glyphs.assign(bytes.begin() + static_cast<ptrdiff_t>(glyphStart),
                     bytes.begin() + static_cast<ptrdiff_t>(glyphStart + glyphBytes));
  size_t tableStart = glyphStart + glyphBytes;
  if (psf2) {
    ReadPsf2Table(font, bytes, tableStart, glyphCount);
  } else {
    ReadPsf1Table(font, bytes, tableStart, glyphCount);
  }
  return font;
}
