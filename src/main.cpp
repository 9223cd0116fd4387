// tangocho: options, the choice of front end, and the life of a run.
#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "control/data_set_list.h"
#include "control/run.h"
#include "frontends/headless/headless_front_end.h"
#include "platform/platform.h"
#include "platform/front_end.h"
#include "platform/process.h"
#ifdef TANGOCHO_HAVE_SDL
#include "frontends/window_module.h"
#endif

namespace {

// Printed on stdout by -h. The exit statuses listed here are the ones that Fail,
// MakeTraceDirectory and RunTangocho return.
const char* const usage =
    "usage: tangocho [options] [DATASET | NAME]\n"
    "  -h, --help            show this help and end\n"
    "  -V, --version         show the version and end\n"
    "  --list                list the installed data sets (NAME), with your answers\n"
    "                        and the words due today in each, and end\n"
    "  --headless            use the headless front end (default: SDL window)\n"
    "  --keys TEXT           key script (headless); without it keys come from stdin\n"
    "  --keys-file FILE      key script from a file\n"
    "  --trace DIR           write a snapshot each time the program waits for a key\n"
    "  --seed N              seed the random generator with N instead of the clock\n"
    "  --now TIME            headless clock from TIME, local YYYY-MM-DDTHH:MM\n"
    "                        (default: the real time); a second passes per key\n"
    "  --free-memory BYTES   report this much free memory\n"
    "  --free-disk BYTES     report this much free disk space\n"
    "  --scale N             window of N times 640x480 (default: the largest picture\n"
    "                        that fits the desktop)\n"
    "  --fullscreen          full screen window (SDL)\n"
    "Options take their value as --opt VALUE or --opt=VALUE; -- ends the options.\n"
    "DATASET is the path and base name of the five data-set files DATASET.cfg .dct\n"
    ".err .sym .txt. A NAME without \"/\" whose files are not in the current\n"
    "directory opens your own copy of the installed data set NAME in\n"
    "$XDG_DATA_HOME/tangocho (~/.local/share/tangocho), copied on first use.\n"
    "Without either: busy.* in the current directory, else (installed) your copy\n"
    "of busy. A named data set not found opens busy.* instead, and says so.\n"
    "Exit status: 0 done, 2 bad command line, 75 the data set is open in another\n"
    "Tangocho, 98 the key script ran out, other: a file error (see tangocho(1)).\n";

// The command line after parsing. Each optional member stays empty unless its option was given.
struct Options {
  bool headless = false;
  // Holds the script text from --keys or from the file of --keys-file. When both are given, the
  // later one wins.
  std::optional<std::string> keys;
  std::string traceDirectory;
  std::optional<uint32_t> seed;
  // Seconds from ParseLocalMinute; empty means the headless clock uses the real time.
  std::optional<int64_t> now;
  std::optional<int64_t> freeMemory;
  std::optional<int64_t> freeDisk;
  // 0 means the window picks its own size; otherwise --scale keeps it between 1 and 16.
  int scale = 0;
  bool fullscreen = false;
  bool list = false;
  // After ParseOptions this holds at most one data set.
  std::vector<std::string> arguments;
};

// A bad command line: what is wrong, where to look, status 2.
[[noreturn]] void Fail(const std::string& message) {
  // An empty message is used when getopt_long has already printed its own complaint.
  if (!message.empty()) std::fprintf(stderr, "tangocho: %s\n", message.c_str());
  std::fputs("Try 'tangocho --help' for more information.\n", stderr);
  std::exit(2);
}

int64_t NumberOption(const std::string& name, const std::string& value, int64_t low, int64_t high) {
  try {
    size_t used = 0;
    // std::stoll throws for text that is not a number and for a value out of the long long range.
    // Both fall through to Fail.
    long long n = std::stoll(value, &used, 10);
    // Every character has to be used, so "12x" (used 2) is refused, and so is a number outside low
    // to high.
    if (used == value.size() && n >= low && n <= high) return n;
  } catch (const std::exception&) {
  }
  // Fail never returns, so the function needs no return after it.
  Fail("--" + name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
       ", not '" + value + "'");
}

std::string ReadKeyScriptFile(const std::string& path) {
  // Binary mode keeps CR bytes, so a CRLF line end is removed by hand below.
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read the key script " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  // A final line break of the file is not a key.
  if (!script.empty() && script.back() == '\n') script.pop_back();
  // Runs after the LF has been dropped, so one CRLF at the end goes. A lone final CR goes as well.
  if (!script.empty() && script.back() == '\r') script.pop_back();
  return script;
}

// The options without a one-letter form are numbered from 256; a new option
// needs a number here, a row in the table and a case in ParseOptions.
enum OptionId : int {
  // 256 lies beyond every one-byte character, so these ids never collide with 'h' or 'V'.
  optionHeadless = 256,
  optionKeys,
  optionKeysFile,
  optionTrace,
  optionSeed,
  optionNow,
  optionFreeMemory,
  optionFreeDisk,
  optionScale,
  optionFullscreen,
  optionList,
};

// getopt_long finds the end of the table at the all-zero row.
const option optionTable[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"headless", no_argument, nullptr, optionHeadless},
    {"keys", required_argument, nullptr, optionKeys},
    {"keys-file", required_argument, nullptr, optionKeysFile},
    {"trace", required_argument, nullptr, optionTrace},
    {"seed", required_argument, nullptr, optionSeed},
    {"now", required_argument, nullptr, optionNow},
    {"free-memory", required_argument, nullptr, optionFreeMemory},
    {"free-disk", required_argument, nullptr, optionFreeDisk},
    {"scale", required_argument, nullptr, optionScale},
    {"fullscreen", no_argument, nullptr, optionFullscreen},
    {"list", no_argument, nullptr, optionList},
    {nullptr, 0, nullptr, 0},
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  int index = 0;
  for (int id; (id = getopt_long(argc, argv, "hV", optionTable, &index)) != -1;) {
    // optarg is null for an option that takes no value; the empty string stands in for it.
    const std::string value = optarg != nullptr ? optarg : "";
    // getopt_long sets index only for a long option. The id check keeps a short -h or -V from
    // reading a stale row.
    const std::string name = id >= optionHeadless ? optionTable[index].name : "";
    switch (id) {
      case 'h':
        std::fputs(usage, stdout);
        std::exit(0);
      case 'V':
        std::puts("tangocho " TANGOCHO_VERSION);
        std::exit(0);
      case optionHeadless: o.headless = true; break;
      case optionKeys: o.keys = value; break;
      case optionKeysFile: o.keys = ReadKeyScriptFile(value); break;
      case optionTrace: o.traceDirectory = value; break;
      // The range is exactly that of uint32_t, so the cast loses nothing.
      case optionSeed: o.seed = static_cast<uint32_t>(NumberOption(name, value, 0, 4294967295LL)); break;
      case optionNow:
        o.now = ParseLocalMinute(value);
        if (!o.now) Fail("--now needs a local date and time YYYY-MM-DDTHH:MM, not '" + value + "'");
        break;
      case optionFreeMemory: o.freeMemory = NumberOption(name, value, 0, INT64_MAX); break;
      case optionFreeDisk: o.freeDisk = NumberOption(name, value, 0, INT64_MAX); break;
      case optionScale: o.scale = static_cast<int>(NumberOption(name, value, 1, 16)); break;
      case optionFullscreen: o.fullscreen = true; break;
      case optionList: o.list = true; break;
      // getopt_long returns '?' for an unknown option or a missing value.
      default: Fail("");  // getopt_long has said what is wrong
    }
  }
  // The one argument left is the data set.
  for (int i = optind; i < argc; ++i) o.arguments.emplace_back(argv[i]);
  if (o.arguments.size() > 1) Fail("one data set at a time, not also '" + o.arguments[1] + "'");
  if (o.list && !o.arguments.empty()) Fail("--list takes no data set");
  return o;
}

// The trace directory is made before the run, so that one that cannot be
// made ends the program like a bad option, with the reason.
void MakeTraceDirectory(const std::string& directory) {
  // When the directory already exists, create_directories sets no error. The is_directory check
  // then catches a path that is an ordinary file.
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (!error && !std::filesystem::is_directory(directory, error)) error = std::make_error_code(std::errc::not_a_directory);
  if (!error) return;
  std::fprintf(stderr, "tangocho: cannot make the trace directory %s: %s\n", directory.c_str(), error.message().c_str());
  // The same status 2 as a bad command line, and it comes before any front end is opened.
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  // Messages name the program, not the path it was started by (getopt_long
  // writes its own with argv[0]).
  static char programName[] = "tangocho";
  // argv[0] points at a static array, so the name outlives every use of argv.
  if (argc > 0) argv[0] = programName;
  Options options = ParseOptions(argc, argv);
  if (options.list) {
    // --list opens no window. The headless front end is built only to give the clock, so that
    // --now holds here too.
    HeadlessOptions clock;
    clock.startSeconds = options.now;
    return ListDataSets(InstalledDataDirectory(), LearnerDataDirectory(), HeadlessFrontEnd(std::move(clock)).Now());
  }
  std::unique_ptr<FrontEnd> frontEnd;
  if (options.headless) {
    HeadlessOptions headless;
    if (options.keys) {
      std::string error;
      // ParseKeyScript fills error when it gives no script, and Fail prints that text.
      headless.keys = ParseKeyScript(*options.keys, error);
      if (!headless.keys) Fail(error);
    }
    // Only an empty directory name means no trace. Otherwise the directory exists before the front
    // end starts writing snapshots.
    if (!options.traceDirectory.empty()) MakeTraceDirectory(options.traceDirectory);
    headless.traceDirectory = options.traceDirectory;
    headless.startSeconds = options.now;
    frontEnd = std::make_unique<HeadlessFrontEnd>(std::move(headless));
  } else {
#ifdef TANGOCHO_HAVE_SDL
    std::string error;
    // The window front end also gets the data-set argument.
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
  // These process-wide settings have to be in place before RunTangocho reads them.
  SetFrontEnd(frontEnd.get());
  SetFixedSeed(options.seed);
  SetFreeMemoryOverride(options.freeMemory);
  SetFreeDiskOverride(options.freeDisk);
  // The value returned here becomes the process exit status.
  int code = RunTangocho(options.arguments);
  // The window needs ending first so that a failure box can still show.
  SetFrontEnd(nullptr);
  frontEnd.reset();
  // Flushes stdout before main returns with the run's status.
  std::fflush(stdout);
  return code;
}
