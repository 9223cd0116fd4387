// tangocho: options, the choice of front end, and the life of a run.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "control/run.h"
#include "frontends/headless/headless_front_end.h"
#include "platform/platform.h"
#include "platform/front_end.h"
#ifdef TANGOCHO_HAVE_SDL
#include "frontends/window_module.h"
#endif

namespace {

const char* const usage =
    "usage: tangocho [options] [DATASET]\n"
    "  --headless            use the headless front end (default: SDL window)\n"
    "  --keys TEXT           key script (headless); without it keys come from stdin\n"
    "  --keys-file FILE      key script from a file\n"
    "  --trace DIR           write a snapshot each time the program waits for a key\n"
    "  --seed N              seed the random generator with N instead of the clock\n"
    "  --free-memory BYTES   report this much free memory\n"
    "  --free-disk BYTES     report this much free disk space\n"
    "  --scale N             window scale (SDL)\n"
    "  --fullscreen          full screen window (SDL)\n"
    "  --help, --version\n"
    "DATASET is the path and base name of the five data-set files (default: busy).\n";

struct Options {
  bool headless = false;
  std::optional<std::string> keys;
  std::string traceDirectory;
  std::optional<uint32_t> seed;
  std::optional<int64_t> freeMemory;
  std::optional<int64_t> freeDisk;
  int scale = 0;
  bool fullscreen = false;
  std::vector<std::string> arguments;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "tangocho: %s\n%s", message.c_str(), usage);
  std::exit(2);
}

int64_t NumberOption(const std::string& name, const std::string& value, int64_t low, int64_t high) {
  try {
    size_t used = 0;
    long long n = std::stoll(value, &used, 10);
    if (used == value.size() && n >= low && n <= high) return n;
  } catch (const std::exception&) {
  }
  Fail(name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high));
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    if (a.rfind("--", 0) != 0) {
      o.arguments.push_back(a);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--keys") {
      o.keys = value();
    } else if (a == "--keys-file") {
      std::string path = value();
      std::ifstream in(path, std::ios::binary);
      if (!in) Fail("cannot read the key script " + path);
      std::stringstream text;
      text << in.rdbuf();
      std::string script = text.str();
      // A final line break of the file is not a key.
      if (!script.empty() && script.back() == '\n') script.pop_back();
      if (!script.empty() && script.back() == '\r') script.pop_back();
      o.keys = script;
    } else if (a == "--trace") {
      o.traceDirectory = value();
    } else if (a == "--seed") {
      o.seed = static_cast<uint32_t>(NumberOption(a, value(), 0, 4294967295LL));
    } else if (a == "--free-memory") {
      o.freeMemory = NumberOption(a, value(), 0, INT64_MAX);
    } else if (a == "--free-disk") {
      o.freeDisk = NumberOption(a, value(), 0, INT64_MAX);
    } else if (a == "--scale") {
      o.scale = static_cast<int>(NumberOption(a, value(), 1, 16));
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help") {
      std::fputs(usage, stdout);
      std::exit(0);
    } else if (a == "--version") {
      std::puts("tangocho 3.0");
      std::exit(0);
    } else {
      Fail("unknown option " + a);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  std::unique_ptr<FrontEnd> frontEnd;
  if (options.headless) {
    HeadlessOptions headless;
    if (options.keys) {
      std::string error;
      headless.keys = ParseKeyScript(*options.keys, error);
      if (!headless.keys) Fail(error);
    }
    headless.traceDirectory = options.traceDirectory;
    frontEnd = std::make_unique<HeadlessFrontEnd>(std::move(headless));
  } else {
#ifdef TANGOCHO_HAVE_SDL
    std::string error;
    frontEnd = OpenWindowFrontEnd(options.scale, options.fullscreen, options.arguments, error);
    if (!frontEnd) {
      std::fprintf(stderr, "tangocho: %s (use --headless to run without a window)\n", error.c_str());
      return 1;
    }
#else
    std::fprintf(stderr, "tangocho: this build has no window; use --headless\n");
    return 1;
#endif
  }
  SetFrontEnd(frontEnd.get());
  SetFixedSeed(options.seed);
  SetFreeMemoryOverride(options.freeMemory);
  SetFreeDiskOverride(options.freeDisk);
  int code = RunTangocho(options.arguments);
  // The window needs ending first so that a failure box can still show.
  SetFrontEnd(nullptr);
  frontEnd.reset();
  std::fflush(stdout);
  return code;
}
