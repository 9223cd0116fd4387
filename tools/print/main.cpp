// tangocho-print: turns a word print file (.wrd) or kanji print file (.cha)
// into A4 pages, as a 24-pin printer would print it, for printers of today.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "escp_printer.h"
#include "page_output.h"

namespace {

const char* const usage =
    "usage: tangocho-print FILE [-o OUT.pdf] [--png DIR]\n"
    "Prints a Tangocho print file (.wrd or .cha, ESC/P for 24-pin printers) on A4\n"
    "paper at 180 dots per inch: one PDF (by default FILE.pdf beside FILE) and,\n"
    "with --png, one PNG image per page in DIR.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "tangocho-print: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input;
  std::string pdfPath;
  std::string pngDirectory;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    } else if (a == "--version") {
      std::puts("tangocho-print 3.0");
      return 0;
    } else if ((a == "-o" || a == "--png") && i + 1 < argc) {
      (a == "-o" ? pdfPath : pngDirectory) = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fputs(usage, stderr);
      return Fail("unknown option " + a);
    } else if (input.empty()) {
      input = a;
    } else {
      std::fputs(usage, stderr);
      return Fail("one print file at a time");
    }
  }
  if (input.empty()) {
    std::fputs(usage, stderr);
    return 1;
  }

  std::ifstream in(input, std::ios::binary);
  if (!in) return Fail("cannot read " + input);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  escp::Printout printout = escp::PrintBytes(bytes);
  for (const std::string& line : printout.skipped) std::fprintf(stderr, "tangocho-print: %s\n", line.c_str());
  if (printout.pages.empty()) printout.pages.emplace_back();

  if (pdfPath.empty()) pdfPath = input + ".pdf";
  if (!escp::WritePagesPdf(printout.pages, pdfPath)) return Fail("cannot write " + pdfPath);
  if (!pngDirectory.empty()) {
    std::error_code error;
    std::filesystem::create_directories(pngDirectory, error);
    std::string stem = std::filesystem::path(input).filename().string();
    for (size_t i = 0; i < printout.pages.size(); ++i) {
      char number[32];
      std::snprintf(number, sizeof number, "-%03zu.png", i + 1);
      std::string path = (std::filesystem::path(pngDirectory) / (stem + number)).string();
      if (!escp::WritePagePng(printout.pages[i], path)) return Fail("cannot write " + path);
    }
  }
  std::printf("%s: %zu page(s) to %s\n", input.c_str(), printout.pages.size(), pdfPath.c_str());
  return 0;
}
