// tangocho-screenshot: runs the program on the headless front end with a key
// script and writes the screen at which the script runs out as a 640x480
// PNG, as the window shows it at scale 1 (the text screen too, which the
// trace keeps only as text). Nothing needs a display, so the pictures can
// be made again anywhere.
// With --mode, a screen in the other mode is refused (the keys did not reach
// the screen meant).
//   tangocho-screenshot [--seed N] [--mode text|graphics] --keys SCRIPT DATASET OUT.png
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/run.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/snapshot.h"
#include "frontends/sdl/screen_picture.h"
#include "platform/platform.h"

namespace {
const char* const usage =
    "usage: tangocho-screenshot [--seed N] [--mode text|graphics] --keys SCRIPT DATASET OUT.png\n";
}

int main(int argc, char** argv) {
  std::string keys;
  bool haveKeys = false;
  uint32_t seed = 1;
  std::string dataSet;
  std::string output;
  std::string mode;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--keys" && i + 1 < argc) {
      keys = argv[++i];
      haveKeys = true;
    } else if (a == "--mode" && i + 1 < argc && (std::string(argv[i + 1]) == "text" || std::string(argv[i + 1]) == "graphics")) {
      mode = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (dataSet.empty() && a.rfind("--", 0) != 0) {
      dataSet = a;
    } else if (output.empty() && a.rfind("--", 0) != 0) {
      output = a;
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  if (!haveKeys || dataSet.empty() || output.empty()) {
    std::fputs(usage, stderr);
    return 2;
  }
  HeadlessOptions options;
  std::string error;
  options.keys = ParseKeyScript(keys, error);
  if (!options.keys) {
    std::fprintf(stderr, "tangocho-screenshot: %s\n", error.c_str());
    return 2;
  }
  options.keepScreens = true;
  HeadlessFrontEnd frontEnd(std::move(options));
  ResetPlatform();
  SetFrontEnd(&frontEnd);
  SetFixedSeed(seed);
  // The run ends with the line that the script has run out; that is the
  // moment wanted, so standard error is quiet during the run.
  std::fflush(stderr);
  int savedError = dup(2);
  int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0) dup2(quiet, 2);
  int code = RunTangocho({dataSet});
  std::fflush(stderr);
  if (savedError >= 0) dup2(savedError, 2);
  SetFrontEnd(nullptr);
  // The script running out while the program waits is the moment to take.
  if (code != 98 || frontEnd.Screens().empty()) {
    std::fprintf(stderr, "tangocho-screenshot: the program ended (status %d) before the script ran out\n", code);
    return 1;
  }
  VirtualScreen shown = frontEnd.Screens().back();
  std::string shownMode = shown.graphicsMode ? "graphics" : "text";
  if (!mode.empty() && mode != shownMode) {
    std::fprintf(stderr, "tangocho-screenshot: the screen is in %s mode, not %s mode; nothing written\n",
                 shownMode.c_str(), mode.c_str());
    return 1;
  }
  shown.frame = ShownFrame(shown);
  if (!WritePng(shown, output)) {
    std::fprintf(stderr, "tangocho-screenshot: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
