// Broken data sets, made by code from a sound one: each is started and
// driven through every screen. The program runs, or ends with the file
// failure stop; it never crashes, hangs or reads outside a record (the
// sanitizer build runs this too).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "common/records.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A labelled corruption. apply gets the data set's base name and rewrites one or more of its files
// by appending their extensions; what labels the SCOPED_TRACE.
struct Breakage {
  std::string what;
  std::function<void(const std::string& name)> apply;
};

// Reads the whole file, lets change alter the bytes in memory, and writes them all back, so a
// change may also shorten or grow the file.
void Edit(const std::string& path, const std::function<void(Bytes&)>& change) {
  Bytes bytes = ReadFileBytes(path);
  change(bytes);
  WriteFileBytes(path, bytes);
}

// Little-endian, low byte first, keeping only 16 bits: 300 writes 2C 01, -1 writes FF FF and
// -32768 writes 00 80.
void SetInt16(Bytes& b, size_t offset, int value) {
  b[offset] = static_cast<uint8_t>(value & 0xFF);
  b[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Builds a fresh list on each call. The first test calls it a second time only to print the kind
// count, which matches because the list is built the same way each time.
std::vector<Breakage> Breakages() {
  std::vector<Breakage> list;
  // Two breakages per extension: the file emptied, and five stray bytes appended after its
  // existing contents.
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"}) {
    std::string e = ext;
    list.push_back({"empty " + e, [e](const std::string& n) { WriteFileBytes(n + e, {}); }});
    list.push_back({"a broken record at the end of " + e,
                    [e](const std::string& n) { Edit(n + e, [](Bytes& b) { b.insert(b.end(), {1, 2, 3, 4, 5}); }); }});
  }
  // Only whole records are touched: the loop stops when fewer than wordRecordSize bytes remain.
  // Offsets 0, 4, …, 28, 32 and 53 of each word record become 255.
  list.push_back({"length bytes above capacity in every word field", [](const std::string& n) {
                    Edit(n + ".dct", [](Bytes& b) {
                      for (size_t r = 0; r + wordRecordSize <= b.size(); r += wordRecordSize) {
                        for (size_t j = 0; j < 8; ++j) b[r + 4 * j] = 255;
                        b[r + 32] = 255;
                        b[r + 53] = 255;
                      }
                    });
                  }});
  // Offsets 0 and 4 of every whole glyph record become 200.
  list.push_back({"length bytes above capacity in every glyph field", [](const std::string& n) {
                    Edit(n + ".sym", [](Bytes& b) {
                      for (size_t r = 0; r + glyphRecordSize <= b.size(); r += glyphRecordSize) {
                        b[r] = 200;
                        b[r + 4] = 200;
                      }
                    });
                  }});
  // One breakage edits two files: glyph offset 4 becomes 3, and word offsets 32 and 53 become 0
  // and 1.
  list.push_back({"short glyph and word fields", [](const std::string& n) {
                    Edit(n + ".sym", [](Bytes& b) {
                      for (size_t r = 0; r + glyphRecordSize <= b.size(); r += glyphRecordSize) b[r + 4] = 3;
                    });
                    Edit(n + ".dct", [](Bytes& b) {
                      for (size_t r = 0; r + wordRecordSize <= b.size(); r += wordRecordSize) {
                        b[r + 32] = 0;
                        b[r + 53] = 1;
                      }
                    });
                  }});
  // The 64 bytes from offset 5 of each glyph record are overwritten with a repeating six-byte
  // pattern, i % 6 picking the byte.
  list.push_back({"bitmaps that are not hexadecimal", [](const std::string& n) {
                    Edit(n + ".sym", [](Bytes& b) {
                      for (size_t r = 0; r + glyphRecordSize <= b.size(); r += glyphRecordSize)
                        for (size_t i = 0; i < 64; ++i) b[r + 5 + i] = static_cast<uint8_t>("zZ\x01\xff-a"[i % 6]);
                    });
                  }});
  // Only byte 0 of the .cfg changes, to 255.
  list.push_back({"a password field shorter than its length", [](const std::string& n) {
                    Edit(n + ".cfg", [](Bytes& b) { b[0] = 255; });
                  }});
  // Each setting pairs .cfg offsets with values that SetInt16 writes as 16 bits. Out-of-range
  // values such as 300 or 16 and negative ones both appear.
  const std::vector<std::pair<std::string, std::vector<std::pair<size_t, int>>>> settings = {
      {"colours out of range", {{70, 255}, {72, 300}, {74, -1}, {76, 16}}},
      {"negative colours", {{70, -32768}, {72, -5}, {74, -32768}, {76, -1}}},
      {"equal colours", {{70, 3}, {72, 3}, {74, 3}, {76, 3}}},
      {"pages from 0", {{78, 0}, {80, 0}}},
      {"pages backwards", {{78, 3}, {80, 1}}},
      {"pages beyond the dictionary", {{78, 2}, {80, 30000}}},
      {"negative pages", {{78, -32768}, {80, -1}}},
  };
  // fields is captured by copy, so each lambda keeps its own list after the loop ends.
  for (const auto& [what, fields] : settings)
    list.push_back({what, [fields](const std::string& n) {
                      // [&] reaches the lambda's own copy of fields, which outlives this call to
                      // Edit.
                      Edit(n + ".cfg", [&](Bytes& b) {
                        for (auto [offset, value] : fields) SetInt16(b, offset, value);
                        // Every setting breakage also writes 'q' and a zero byte at offsets 82 and
                        // 83.
                        b[82] = 'q';
                        b[83] = 0;
                      });
                    }});
  // Rewrites the record that starts glyphRecordSize bytes before the end of the file: offset 0
  // becomes 3, followed by the bytes 'x', '-' and '9'.
  list.push_back({"a last glyph code that is not a number", [](const std::string& n) {
                    Edit(n + ".sym", [](Bytes& b) {
                      size_t last = b.size() - glyphRecordSize;
                      b[last] = 3;
                      b[last + 1] = 'x';
                      b[last + 2] = '-';
                      b[last + 3] = '9';
                    });
                  }});
  // Same place and count, but with the digits 999.
  list.push_back({"a last glyph code far above the records", [](const std::string& n) {
                    Edit(n + ".sym", [](Bytes& b) {
                      size_t last = b.size() - glyphRecordSize;
                      b[last] = 3;
                      b[last + 1] = '9';
                      b[last + 2] = '9';
                      b[last + 3] = '9';
                    });
                  }});
  // resize keeps the first 26 records' worth of bytes, or pads with zero bytes if the file is
  // shorter.
  list.push_back({"a dictionary without its empty entries", [](const std::string& n) {
                    Edit(n + ".dct", [](Bytes& b) { b.resize(wordRecordSize * 26); });
                  }});
  // Appends three records' worth of bytes whose values follow i * 37 cut to 8 bits.
  list.push_back({"a problem file with broken words", [](const std::string& n) {
                    Edit(n + ".err", [](Bytes& b) {
                      Bytes junk(wordRecordSize * 3);
                      for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 37);
                      b.insert(b.end(), junk.begin(), junk.end());
                    });
                  }});
  // Replaces the .txt with a 5000-byte line of 'x' and 3000 bytes of i * 7 cut to 8 bits. It ends
  // with stray carriage returns, a line feed, two zero bytes and a last carriage return.
  list.push_back({"very long and binary explanation lines", [](const std::string& n) {
                    Bytes text(5000, 'x');
                    text.push_back('\n');
                    for (int i = 0; i < 3000; ++i) text.push_back(static_cast<uint8_t>(i * 7));
                    text.insert(text.end(), {'\r', '\r', '\n', 0, 0, '\r'});
                    WriteFileBytes(n + ".txt", text);
                  }});
  return list;
}

// From the title screen into each screen and out, then quit; where the run
// goes elsewhere the keys still end it (or run out).
const std::vector<std::string> screenVisits = {
    "1abc\\rq 9n",           "2abc\\rq 9n",        "3abc\\rq 9n",
    "411\\r2\\r 3 2 9 9n",    "51 3 2 9 9n",        "6w1\\rnnpq 9n",
    "6wq 9n",                "6kNnnnnnnpPq 9n",    "6ennnnnpq 9n",
    "6ljka\\rnnppsq 9n",      "6le\\rnpsq 9n",      "7w\\r\\r\\r\\r\\r\\r1\\r\\r 9n",
    "7k\\r\\r\\r\\r\\r1\\r\\r 9n", "8\\r1\\r\\r\\r\\ryy\\r9 9n", "8\\r2ka\\r5s9 9n",
    "8\\r21\\r\\r5s9 9n",      "8\\r37\\rq9 9n",      "xtookyoo\\rq 9n",
    "e\\e",                  "enp q9n",
};

// Runs the keys on the data set and expects a defined end: an orderly exit,
// or a file failure stop with its line on standard error.
void ExpectDefinedEnd(const std::string& name, const std::string& keys, const SessionOptions& options) {
  // Exit codes 0 and 98 pass without further checks. Any other code must be one of the listed
  // stops.
  static const std::set<int> orderly = {0, 98};
  static const std::set<int> stops = {2, 3, 5, 100, 101, 103, 106};
  // Capture starts before the run, so a stop's message ends up in err.
  testing::internal::CaptureStderr();
  SessionResult r = RunSession(keys, {name}, options);
  std::string err = testing::internal::GetCapturedStderr();
  if (orderly.count(r.exitCode) == 0) {
    EXPECT_EQ(stops.count(r.exitCode), 1u) << r.exitCode;
    // rfind from position 0 matches only at the start: for exit code 2, err must begin with
    // "Runtime error 2: ".
    EXPECT_EQ(err.rfind("Runtime error " + std::to_string(r.exitCode) + ": ", 0), 0u) << err;
  }
}

TEST(BrokenDataSets, RunOrStopWithAFileFailureInEveryScreen) {
  int runs = 0;
  for (const Breakage& breakage : Breakages()) {
    // Every breakage meets every visit, each on a freshly written data set in its own directory,
    // so no run sees another run's changes.
    for (const std::string& visit : screenVisits) {
      FixtureDataSet set;
      // Before the breakage is applied, the set is sound: 25 words, word 2 as its one problem, and
      // 30 explanation lines.
      for (int n = 1; n <= 25; ++n) set.words.push_back(NumberedWord(n));
      set.problems = {NumberedWord(2)};
      for (int i = 1; i <= 30; ++i) set.explanationLines.push_back("Line " + std::to_string(i));
      std::string dir = MakeTempDirectory();
      std::string name = WriteDataSet(set, dir);
      breakage.apply(name);
      SessionOptions options;
      options.keepScreens = false;
      // 1 << 30 is 1073741824 bytes of free disk, so free space does not decide how a print visit
      // ends.
      options.freeDisk = 1 << 30;
      ++runs;
      SCOPED_TRACE(breakage.what + ", keys " + visit);
      // The leading space is the first key on the title screen, as in the print runs.
      ExpectDefinedEnd(name, " " + visit, options);
      // Removed after each run, so the directories do not pile up over all breakage and visit
      // pairs.
      std::filesystem::remove_all(dir);
    }
  }
  std::printf("broken data sets: %zu kinds, %d runs\n", Breakages().size(), runs);
}

// Review chosen first, then the drills and the progress screen, on each
// broken data set and on broken histories beside a sound one: the same
// defined ends, and a history that cannot be read is never overwritten.
TEST(BrokenDataSets, RunOrStopWithAFileFailureInReview) {
  // Each of these visits is run after the " 4r9" prefix added below.
  const std::vector<std::string> reviewVisits = {"1abc\\rq 9n", "2abc\\rq 9n", "3abc\\rq 9n", "65 9n"};
  std::vector<Breakage> breakages = Breakages();
  // A run with nothing broken comes first and sets the baseline for the same checks.
  breakages.insert(breakages.begin(), {"nothing broken", [](const std::string&) {}});
  // A 5000-byte .rev of i * 13 + 5 cut to 8 bits.
  breakages.push_back({"a history that is garbage", [](const std::string& n) {
                         Bytes junk(5000);
                         for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 13 + 5);
                         WriteFileBytes(n + ".rev", junk);
                       }});
  // A real history first: a quiet session writes the .rev, which is then cut to half its size.
  breakages.push_back({"a history cut short", [](const std::string& n) {
                         SessionOptions quiet;
                         quiet.keepScreens = false;
                         RunSession(" 4r91word1\\rq 9n", {n}, quiet);
                         Edit(n + ".rev", [](Bytes& b) { b.resize(b.size() / 2); });
                       }});
  breakages.push_back({"an empty history", [](const std::string& n) { WriteFileBytes(n + ".rev", {}); }});
  int runs = 0;
  for (const Breakage& breakage : breakages) {
    for (const std::string& visit : reviewVisits) {
      FixtureDataSet set;
      for (int n = 1; n <= 25; ++n) set.words.push_back(NumberedWord(n));
      std::string dir = MakeTempDirectory();
      std::string name = WriteDataSet(set, dir);
      breakage.apply(name);
      // Existence and bytes are taken after the breakage and before the run, for the comparison
      // afterwards.
      const bool hadHistory = std::filesystem::exists(name + ".rev");
      const Bytes history = hadHistory ? ReadFileBytes(name + ".rev") : Bytes{};
      SessionOptions options;
      options.keepScreens = false;
      options.freeDisk = 1 << 30;
      // Gives the session a fixed clock.
      options.now = "2026-12-13T20:00";
      ++runs;
      SCOPED_TRACE(breakage.what + ", keys " + visit);
      ExpectDefinedEnd(name, " 4r9" + visit, options);
      // A history that was there and could not be opened stays as it was.
      if (hadHistory && !history.empty() && breakage.what != "a history cut short") {
        EXPECT_EQ(ReadFileBytes(name + ".rev"), history);
      }
      std::filesystem::remove_all(dir);
    }
  }
  // The count covers the Breakages() list plus the four kinds added here.
  std::printf("broken data sets in review: %zu kinds, %d runs\n", breakages.size(), runs);
}

}  // namespace
