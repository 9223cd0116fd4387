#pragma once
// Characters of the sources: the builder works on Unicode code points and
// reads the dictionaries' EUC-JP through glibc's iconv.
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Reads one line at a time from an EUC-JP stream, giving it as UTF-8 (line
// end and a final CR removed). Nothing when the stream has no more lines.
class EucJpLineReader {
 public:
  explicit EucJpLineReader(std::istream& in);
  ~EucJpLineReader();
  EucJpLineReader(const EucJpLineReader&) = delete;
  EucJpLineReader& operator=(const EucJpLineReader&) = delete;
  std::optional<std::string> NextLine();

 private:
  std::istream& in_;
  void* converter_;
};

// Plain lines of a UTF-8 stream with the line end (LF or CR LF) removed.
std::optional<std::string> NextUtf8Line(std::istream& in);
