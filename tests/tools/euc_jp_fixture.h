#pragma once
// KANJIDIC, EDICT and IPAdic's sources come in EUC-JP: the builder's
// fixtures are written in UTF-8 and converted the way the packages ship them.
#include <gtest/gtest.h>
#include <iconv.h>

#include <sstream>
#include <string>
#include <vector>

#include "dictionary_reader.h"

inline std::string ToEucJp(const std::string& utf8) {
  iconv_t cd = iconv_open("EUC-JP", "UTF-8");
  std::string in = utf8;
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  EXPECT_NE(done, static_cast<size_t>(-1)) << "fixture not encodable: " << utf8;
  out.resize(out.size() - outLeft);
  return out;
}

// The entries of EDICT lines written in UTF-8, read as the builder reads the file.
inline std::vector<DictionaryEntry> Edict(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  std::istringstream in(ToEucJp(text));
  return ReadEdict(in).entries;
}
