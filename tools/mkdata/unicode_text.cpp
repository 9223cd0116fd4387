/*
 * Converts between UTF-8 bytes and code points, and turns EUC-JP lines into UTF-8. DecodeUtf8 and
 * EncodeUtf8 stand on their own. EucJpLineReader opens one iconv descriptor in its constructor and
 * closes it in its destructor, keeping it for its whole life. It reads each raw line through
 * NextUtf8Line and then converts it.
 */
#include "unicode_text.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the count of continuation bytes: 0xxxxxxx has none,
    // 110xxxxx one, 1110xxxx two and 11110xxx three. Anything else, such as a stray continuation
    // byte, gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end is replaced as well. Only its lead byte is skipped,
    // so the bytes after it are decoded in their own right.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For E3 81 82 the value goes 3, then 0xC1, then 0x3042 (あ).
    char32_t c = extra == 0 ? b : b & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((n >> 6) != 2) ok = false;
      c = (c << 6) | (n & 0x3Fu);
    }
    if (!ok) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::optional<std::string> NextUtf8Line(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

EucJpLineReader::EucJpLineReader(std::istream& in) : in_(in) {
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert EUC-JP to UTF-8");
  converter_ = cd;
}

EucJpLineReader::~EucJpLineReader() { iconv_close(static_cast<iconv_t>(converter_)); }

std::optional<std::string> EucJpLineReader::NextLine() {
  std::optional<std::string> raw = NextUtf8Line(in_);
  if (!raw) return std::nullopt;
  auto cd = static_cast<iconv_t>(converter_);
  // Resets the shift state so that a line left half-converted cannot change how the next line is
  // read.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  // Most EUC-JP characters grow from two bytes to three, so twice the input is usually room
  // enough. When it is not, iconv stops with E2BIG, and the loop flushes the buffer and goes on.
  std::vector<char> buffer(raw->size() * 2 + 16);
  char* inPtr = raw->data();
  size_t inLeft = raw->size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      // A byte that is not EUC-JP: keep a replacement and go on with the line.
      out += "\xEF\xBF\xBD";
      // Skips just the one bad byte, so the rest of the line is still converted.
      ++inPtr;
      --inLeft;
    }
  }
  return out;
}
