// tangocho-mkdata: makes a complete Tangocho data set (.cfg .dct .err .sym
// .txt) from a 16 x 16 glyph font, KANJIDIC, EDICT or a word list, IPAdic's
// word costs and a table of corrections.
#include <getopt.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "run_options.h"

#include "platform/process.h"

#ifndef MKDATA_SOURCE_DIR
// Without a build-time source directory, companion files are looked up relative to the current
// directory.
#define MKDATA_SOURCE_DIR "."
#endif

namespace {

const char* const usage =
    "usage: tangocho-mkdata [options]\n"
    "  --output PATH/NAME   the data set to write: NAME.cfg .dct .err .sym .txt (busy)\n"
    "  --course DIR         make the whole course in DIR instead: busy (grades 1-4),\n"
    "                       grades5-6, secondary1, ... (KANJIDIC grade 8)\n"
    "  --font FILE          16x16 glyph font, GNU Unifont .hex or .bdf\n"
    "                       (/usr/share/unifont/unifont_jp.hex)\n"
    "  --kanjidic FILE      KANJIDIC, EUC-JP (/usr/share/edict/kanjidic)\n"
    "  --grades LIST        school grades of the kanji, such as 1-4 or 1,2,5 (1-4)\n"
    "  --kanji-list FILE    the kanji in their order, UTF-8, instead of --grades\n"
    "  --edict FILE         EDICT, EUC-JP (/usr/share/edict/edict)\n"
    "  --words FILE         a data set of these words instead: UTF-8 lines of the written\n"
    "                       word, then where wanted TAB its reading in kana, TAB its\n"
    "                       meaning; what is missing comes from EDICT\n"
    "  --ipadic DIR         IPAdic's CSV sources, EUC-JP, for the word costs that choose\n"
    "                       readings and order words; none: without (/usr/share/mecab/dic/ipadic)\n"
    "  --corrections FILE   UTF-8 lines written TAB reading TAB meaning; none: without\n"
    "                       (installed: share/tangocho/corrections.tsv; built:\n"
    "                       tools/mkdata/corrections.tsv)\n"
    "  --most-words N       at most N words, 980 at most (980)\n"
    "  --kana-words N       of them at most N written in kana alone (40)\n"
    "  --explanations FILE  the explanations text, LF lines (installed:\n"
    "                       share/tangocho/explanations.txt; built: tools/mkdata/explanations.txt)\n"
    "  --listing FILE       also write the words as UTF-8 lines: number TAB written TAB\n"
    "                       reading TAB meaning, for a person to review\n"
    "  -h, --help           show this help and end\n"
    "  -V, --version        show the version and end\n"
    "Options take their value as --opt VALUE or --opt=VALUE.\n";

// A bad command line: what is wrong, where to look, status 2.
[[noreturn]] void FailUsage(const std::string& message) {
  // An empty message prints only the hint, as when getopt_long has already reported the problem.
  if (!message.empty()) std::cerr << "tangocho-mkdata: " << message << "\n";
  std::cerr << "Try 'tangocho-mkdata --help' for more information.\n";
  // Status 2 sets a bad command line apart from status 1, which main returns when a run fails.
  std::exit(2);
}

// A text that comes with the program (the explanations, the corrections):
// installed beside the data set, or in the source tree for a built program.
std::string CompanionFile(const std::string& name) {
  // An empty directory means the program is not installed, so the file comes from the source tree.
  // The literal and "/" join at compile time, before name is appended.
  std::string installed = InstalledDataDirectory();
  if (!installed.empty()) return installed + "/" + name;
  return MKDATA_SOURCE_DIR "/" + name;
}

// Ids start at 256, above any character value, so getopt_long's return never confuses a long
// option with the short ones 'h' and 'V'.
enum OptionId : int {
  optionOutput = 256,
  optionFont,
  optionKanjidic,
  optionGrades,
  optionKanjiList,
  optionEdict,
  optionWords,
  optionMostWords,
  optionKanaWords,
  optionExplanations,
  optionIpadic,
  optionCorrections,
  optionListing,
  optionCourse,
};

// Each entry has a null flag, so getopt_long returns its val. The all-null entry ends the table,
// as getopt_long requires.
const option optionTable[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"output", required_argument, nullptr, optionOutput},
    {"font", required_argument, nullptr, optionFont},
    {"kanjidic", required_argument, nullptr, optionKanjidic},
    {"grades", required_argument, nullptr, optionGrades},
    {"kanji-list", required_argument, nullptr, optionKanjiList},
    {"edict", required_argument, nullptr, optionEdict},
    {"words", required_argument, nullptr, optionWords},
    {"most-words", required_argument, nullptr, optionMostWords},
    {"kana-words", required_argument, nullptr, optionKanaWords},
    {"explanations", required_argument, nullptr, optionExplanations},
    {"ipadic", required_argument, nullptr, optionIpadic},
    {"corrections", required_argument, nullptr, optionCorrections},
    {"listing", required_argument, nullptr, optionListing},
    {"course", required_argument, nullptr, optionCourse},
    {nullptr, 0, nullptr, 0},
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  int index = 0;
  // Only -h and -V exist as short options; getopt_long fills in index, but the loop never reads
  // it.
  for (int id; (id = getopt_long(argc, argv, "hV", optionTable, &index)) != -1;) {
    // optarg is null for options without an argument, so value is then empty.
    const std::string value = optarg != nullptr ? optarg : "";
    switch (id) {
      case 'h': std::cout << usage; std::exit(0);
      case 'V': std::cout << "tangocho-mkdata " TANGOCHO_VERSION "\n"; std::exit(0);
      case optionOutput: o.output = value; break;
      case optionFont: o.font = value; break;
      case optionKanjidic: o.kanjidic = value; break;
      case optionGrades: o.grades = value; break;
      case optionKanjiList: o.kanjiList = value; break;
      case optionEdict: o.edict = value; break;
      case optionWords: o.wordList = value; break;
      // Anything thrown while reading a count reaches the first catch in main and ends in
      // FailUsage with status 2.
      case optionMostWords: o.mostWords = ParseCount(value, "--most-words"); break;
      case optionKanaWords: o.kanaWords = ParseCount(value, "--kana-words"); break;
      case optionExplanations: o.explanations = value; break;
      case optionIpadic: o.ipadic = value; break;
      case optionCorrections: o.corrections = value; break;
      case optionListing: o.listing = value; break;
      case optionCourse: o.course = value; break;
      // getopt_long returns '?' for an unknown option or a missing argument.
      default: FailUsage("");  // getopt_long has said what is wrong
    }
  }
  // Arguments left after the options are refused, since every input is given through an option.
  if (optind < argc) FailUsage(std::string("no argument expected: ") + argv[optind]);
  // These are filled in only after the loop, so a path given on the command line takes the place
  // of the companion file.
  if (o.explanations.empty()) o.explanations = CompanionFile("explanations.txt");
  if (o.corrections.empty()) o.corrections = CompanionFile("corrections.tsv");
  // The throw is caught in main and reported as a usage failure with status 2.
  if (o.mostWords > mostWordsReachable)
    throw std::runtime_error("--most-words: at most 980, so that every word can be reached by page and number");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  // getopt_long's messages name the program, not the path it was started by.
  static char programName[] = "tangocho-mkdata";
  if (argc > 0) argv[0] = programName;
  Options options;
  try {
    // Only ParseOptions sits in this try, so its errors are usage errors, and the run's own errors
    // get status 1 below.
    options = ParseOptions(argc, argv);
  } catch (const std::exception& e) {
    FailUsage(e.what());
  }
  try {
    // --course wins over --words, which wins over the kanji set chosen by grades or list. Each Run
    // function receives the whole Options.
    if (!options.course.empty()) return RunCourse(options);
    if (!options.wordList.empty()) return RunWordList(options);
    return RunKanjiSet(options);
  } catch (const std::exception& e) {
    std::cerr << "tangocho-mkdata: " << e.what() << "\n";
    return 1;
  }
}
