// tangocho-print: turns a word print file (.wrd) or kanji print file (.cha)
// into A4 pages, as a 24-pin printer would print it, for printers of today.
#include <getopt.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "escp_printer.h"
#include "page_output.h"

namespace {

// Exit statuses: 0 on success, 1 when a file cannot be read or written, 2 for a bad command line.
const char* const usage =
    "usage: tangocho-print [options] FILE\n"
    "Prints a Tangocho print file (.wrd or .cha, ESC/P for 24-pin printers) on A4\n"
    "paper at 180 dots per inch: one PDF (by default FILE.pdf beside FILE) and,\n"
    "with --png, one PNG image per page in DIR.\n"
    "  -o, --output OUT.pdf  the PDF to write (FILE.pdf)\n"
    "  --png DIR             also one PNG per page in DIR\n"
    "  -h, --help            show this help and end\n"
    "  -V, --version         show the version and end\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "tangocho-print: %s\n", message.c_str());
  return 1;
}

// A bad command line: what is wrong, where to look, status 2.
int FailUsage(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "tangocho-print: %s\n", message.c_str());
  std::fputs("Try 'tangocho-print --help' for more information.\n", stderr);
  return 2;
}

// 256 lies beyond any character, so getopt_long's return for --png cannot clash with a short
// option.
enum OptionId : int { optionPng = 256 };

const option optionTable[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"output", required_argument, nullptr, 'o'},
    {"png", required_argument, nullptr, optionPng},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

int main(int argc, char** argv) {
  // getopt_long's messages name the program, not the path it was started by.
  static char programName[] = "tangocho-print";
  if (argc > 0) argv[0] = programName;
  std::string pdfPath;
  std::string pngDirectory;
  // "o:" makes -o take the next argument as the output path.
  for (int id; (id = getopt_long(argc, argv, "hVo:", optionTable, nullptr)) != -1;) {
    switch (id) {
      case 'h': std::fputs(usage, stdout); return 0;
      case 'V': std::puts("tangocho-print " TANGOCHO_VERSION); return 0;
      case 'o': pdfPath = optarg; break;
      case optionPng: pngDirectory = optarg; break;
      default: return FailUsage("");  // getopt_long has said what is wrong
    }
  }
  if (optind == argc) return FailUsage("no print file named");
  // Exactly one operand is accepted.
  if (argc - optind > 1) return FailUsage("one print file at a time");
  const std::string input = argv[optind];

  std::ifstream in(input, std::ios::binary);
  if (!in) return Fail("cannot read " + input);
  // The whole file is read as raw bytes, with no text translation.
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  escp::Printout printout = escp::PrintBytes(bytes);
  // Skipped commands are reported but do not fail the run.
  for (const std::string& line : printout.skipped) std::fprintf(stderr, "tangocho-print: %s\n", line.c_str());
  // A file with no ink still gives one blank page, so the PDF is never empty.
  if (printout.pages.empty()) printout.pages.emplace_back();

  // By default, words.wrd gives words.wrd.pdf beside it.
  if (pdfPath.empty()) pdfPath = input + ".pdf";
  if (!escp::WritePagesPdf(printout.pages, pdfPath)) return Fail("cannot write " + pdfPath);
  if (!pngDirectory.empty()) {
    std::error_code error;
    // A failure here is ignored; it shows when a PNG cannot be written.
    std::filesystem::create_directories(pngDirectory, error);
    std::string stem = std::filesystem::path(input).filename().string();
    for (size_t i = 0; i < printout.pages.size(); ++i) {
      char number[32];
      // Pages are numbered from 1 in three digits, so page 1 of words.wrd is words.wrd-001.png.
      std::snprintf(number, sizeof number, "-%03zu.png", i + 1);
      std::string path = (std::filesystem::path(pngDirectory) / (stem + number)).string();
      if (!escp::WritePagePng(printout.pages[i], path)) return Fail("cannot write " + path);
    }
  }
  std::printf("%s: %zu page(s) to %s\n", input.c_str(), printout.pages.size(), pdfPath.c_str());
  return 0;
}
