// The explanations file's line reader on any file: lines of at most 255
// characters without line ends, and it always reaches the end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/tangocho-fuzz-lines-" + std::to_string(getpid()) + ".txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  TextFile text;
  OpenTextFile(text, path);
  size_t lines = 0;
  while (!TextAtEnd(text)) {
    std::string line = ReadTextLine(text);
    if (line.size() > 255 || line.find('\n') != std::string::npos) std::abort();
    if (++lines > size) std::abort();
  }
  CloseTextFile(text);
  return 0;
}
