// The installed program: the tree `cmake --install` makes under DESTDIR, the
// desktop files checked by their validators, and the installed program run
// from elsewhere with an empty home, which works on the learner's own copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/process.h"
#include "support/session.h"
#include "review/review.h"
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

const char* const dataSetFiles[] = {"busy.cfg", "busy.dct", "busy.err", "busy.sym", "busy.txt"};

// The data sets of the project's data/ folder, in order of name.
std::vector<std::string> DataSetsOfTheProject() {
  std::vector<std::string> sets;
  for (const auto& entry : fs::directory_iterator(std::string(TANGOCHO_SOURCE_DIR) + "/data"))
    if (entry.path().extension() == ".cfg") sets.push_back(entry.path().stem().string());
  std::sort(sets.begin(), sets.end());
  return sets;
}

bool ToolPresent(const std::string& tool) { return RunCommand("command -v " + tool + " >/dev/null 2>&1") == 0; }

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::string& path) {
  std::vector<uint8_t> b = ReadFileBytes(path);
  if (b.size() < 24) return {0, 0};
  auto word = [&](size_t at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return {word(16), word(20)};
}

// Installs the build under a fresh DESTDIR with the prefix /usr; returns DESTDIR.
std::string InstallTree() {
  std::string destdir = MakeTempDirectory();
  int status = RunCommand("DESTDIR=" + ShellQuote(destdir) + " " + ShellQuote(TANGOCHO_CMAKE_COMMAND) +
                          " --install " + ShellQuote(TANGOCHO_BINARY_DIR) + " --prefix /usr >" + destdir +
                          ".log 2>&1");
  EXPECT_EQ(status, 0) << "cmake --install failed";
  return destdir;
}

// Runs the installed program headless in cwd with this home; returns its status.
int RunInstalled(const std::string& root, const std::string& home, const std::string& cwd, const std::string& keys,
                 const std::string& trace, const std::string& environment = "") {
  return RunCommand("cd " + ShellQuote(cwd) + " && env -u XDG_DATA_HOME HOME=" + ShellQuote(home) + " " +
                    environment + " " + ShellQuote(root + "/usr/bin/tangocho") + " --headless --trace " +
                    ShellQuote(trace) + " --keys " + ShellQuote(keys) + " >/dev/null 2>" + ShellQuote(trace + ".err"));
}

TEST(Install, TreeHoldsEveryFileAndPassesTheValidators) {
  const std::string root = InstallTree();
  const std::vector<std::string> expectedFiles = {
      "usr/bin/tangocho",
      "usr/bin/tangocho-print",
      "usr/bin/tangocho-mkdata",
      "usr/share/tangocho/corrections.tsv",
      "usr/share/tangocho/explanations.txt",
      "usr/share/applications/tangocho.desktop",
      "usr/share/metainfo/io.github.tangocho.tangocho.metainfo.xml",
      "usr/share/icons/hicolor/48x48/apps/tangocho.png",
      "usr/share/icons/hicolor/128x128/apps/tangocho.png",
      "usr/share/icons/hicolor/scalable/apps/tangocho.svg",
      "usr/share/man/man1/tangocho.1.gz",
      "usr/share/man/man1/tangocho-print.1.gz",
      "usr/share/man/man1/tangocho-mkdata.1.gz",
      "usr/share/doc/tangocho/copyright",
      "usr/share/doc/tangocho/SOURCES.md",
      "usr/share/doc/tangocho/README.md",
      "usr/share/doc/tangocho/LICENSE",
      "usr/share/doc/tangocho/docs/review-history.md",
  };
  std::vector<std::string> expected = expectedFiles;
  // Every data set of data/, and every picture the README shows.
  const std::vector<std::string> sets = DataSetsOfTheProject();
  ASSERT_FALSE(sets.empty());
  ASSERT_NE(std::find(sets.begin(), sets.end(), "busy"), sets.end());
  for (const std::string& set : sets)
    for (const char* extension : {".cfg", ".dct", ".err", ".sym", ".txt"})
      expected.push_back("usr/share/tangocho/" + set + extension);
  const std::string readme = ReadTextFile(std::string(TANGOCHO_SOURCE_DIR) + "/README.md");
  int pictures = 0;
  for (size_t at = readme.find("](docs/"); at != std::string::npos; at = readme.find("](docs/", at + 1)) {
    std::string picture = readme.substr(at + 2, readme.find(')', at) - at - 2);
    expected.push_back("usr/share/doc/tangocho/" + picture);
    ++pictures;
  }
  EXPECT_GE(pictures, 5);
  // The window's module, a private library of the program, where the build has a window.
  if (std::string(TANGOCHO_INSTALLED_MODULE) != "") expected.push_back("usr/" TANGOCHO_INSTALLED_MODULE);
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) found.push_back(fs::relative(entry.path(), root).string());
  std::sort(found.begin(), found.end());
  std::vector<std::string> sortedExpected = expected;
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(found, sortedExpected);

  for (const char* program : {"tangocho", "tangocho-print", "tangocho-mkdata"})
    EXPECT_EQ(access((root + "/usr/bin/" + program).c_str(), X_OK), 0) << program;
  // The installed data set is read-only; the learner works on a copy.
  for (const std::string& set : sets)
    for (const char* extension : {".cfg", ".dct", ".err", ".sym", ".txt"}) {
      const std::string file = set + extension;
      struct stat info {};
      ASSERT_EQ(stat((root + "/usr/share/tangocho/" + file).c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0444u) << file;
      EXPECT_EQ(ReadFileBytes(root + "/usr/share/tangocho/" + file),
                ReadFileBytes(std::string(TANGOCHO_SOURCE_DIR) + "/data/" + file));
    }
  EXPECT_EQ(ReadFileBytes(root + "/usr/share/doc/tangocho/LICENSE"),
            ReadFileBytes(std::string(TANGOCHO_SOURCE_DIR) + "/LICENSE"));
  EXPECT_NE(ReadTextFile(root + "/usr/share/doc/tangocho/LICENSE").find("GNU GENERAL PUBLIC LICENSE\n                       Version 3"),
            std::string::npos);
  // The menu offers each data set as an action of the desktop entry.
  const std::string desktop = ReadTextFile(root + "/usr/share/applications/tangocho.desktop");
  std::string actions = "Actions=";
  for (const std::string& set : sets) {
    actions += set + ";";
    EXPECT_NE(desktop.find("\n[Desktop Action " + set + "]\nName=Data set " + set + "\nExec=tangocho " + set + "\n"),
              std::string::npos)
        << desktop;
  }
  EXPECT_NE(desktop.find("\n" + actions + "\n"), std::string::npos) << desktop;
  const std::string metainfo = ReadTextFile(root + "/usr/share/metainfo/io.github.tangocho.tangocho.metainfo.xml");
  for (const char* text : {"<id>io.github.tangocho.tangocho</id>", "<project_license>GPL-3.0-or-later", "review",
                           "progress", "<screenshot type=\"default\">"})
    EXPECT_NE(metainfo.find(text), std::string::npos) << text;
  EXPECT_EQ(PngSize(root + "/usr/share/icons/hicolor/48x48/apps/tangocho.png"), std::make_pair(48, 48));
  EXPECT_EQ(PngSize(root + "/usr/share/icons/hicolor/128x128/apps/tangocho.png"), std::make_pair(128, 128));
  EXPECT_NE(ReadTextFile(root + "/usr/share/icons/hicolor/scalable/apps/tangocho.svg").find("<svg"), std::string::npos);
  const std::string copyright = ReadTextFile(root + "/usr/share/doc/tangocho/copyright");
  for (const char* credit : {"License: GPL-3+", "GNU Unifont", "GPL-2+", "Electronic Dictionary Research and Development Group",
                             "CC-BY-SA-3.0", "Jack Halpern"})
    EXPECT_NE(copyright.find(credit), std::string::npos) << credit;

  const std::string log = root + ".validate";
  if (ToolPresent("desktop-file-validate")) {
    EXPECT_EQ(RunCommand("desktop-file-validate " + root + "/usr/share/applications/tangocho.desktop >" + log + " 2>&1"), 0)
        << ReadTextFile(log);
    EXPECT_EQ(ReadTextFile(log), "");
  } else {
    std::puts("desktop-file-validate is missing (package desktop-file-utils): the desktop entry is not validated");
  }
  if (ToolPresent("appstreamcli")) {
    EXPECT_EQ(RunCommand("appstreamcli validate --no-net " + root +
                         "/usr/share/metainfo/io.github.tangocho.tangocho.metainfo.xml >" + log + " 2>&1"),
              0)
        << ReadTextFile(log);
  } else {
    std::puts("appstreamcli is missing (package appstream): the metainfo file is not validated");
  }
  if (ToolPresent("man")) {
    for (const char* page : {"tangocho.1.gz", "tangocho-print.1.gz", "tangocho-mkdata.1.gz"}) {
      // The check Debian's lintian makes: any warning of the formatter is printed.
      EXPECT_EQ(RunCommand("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " + root +
                           "/usr/share/man/man1/" + page + " 2>" + log + " >/dev/null"),
                0);
      EXPECT_EQ(ReadTextFile(log), "") << page;
    }
  } else {
    std::puts("man is missing (package man-db): the manual pages are not checked");
  }
}

TEST(Install, InstalledProgramKeepsTheLearnersProgressInTheirHome) {
  const std::string root = InstallTree();
  const std::string home = MakeTempDirectory();
  const std::string elsewhere = MakeTempDirectory();
  const std::string traces = MakeTempDirectory();
  const std::string learner = home + "/.local/share/tangocho";
  const auto installedSettings = ReadFileBytes(root + "/usr/share/tangocho/busy.cfg");

  // First run: pages 2 to 3 chosen for practice, and saved with "y" at the end.
  ASSERT_EQ(RunInstalled(root, home, elsewhere, " 412\r3\r99y", traces + "/first"), 0)
      << ReadTextFile(traces + "/first.err");
  for (const char* file : dataSetFiles) EXPECT_TRUE(fs::exists(learner + "/" + file)) << file;
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(learner)) ++entries;
  EXPECT_EQ(entries, 5u) << "nothing but the five files, no temporary file left";
  const std::string title = ReadTextFile(traces + "/first/0001.txt");
  EXPECT_NE(title.find("  Any other key will start the program now, using files\n  ~/.local/share/tangocho/busy.*\n"),
            std::string::npos)
      << title;
  EXPECT_NE(ReadFileBytes(learner + "/busy.cfg"), installedSettings);
  EXPECT_EQ(ReadFileBytes(root + "/usr/share/tangocho/busy.cfg"), installedSettings);
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // Second run: the practice menu shows the range saved by the first.
  ASSERT_EQ(RunInstalled(root, home, elsewhere, " 499", traces + "/second"), 0) << ReadTextFile(traces + "/second.err");
  const std::string practice = ReadTextFile(traces + "/second/0003.txt");
  EXPECT_NE(practice.find("  1)   Alter the range of pages                        2 to 3\n"), std::string::npos)
      << practice;

  // XDG_DATA_HOME, when set, holds the copy instead.
  const std::string dataHome = MakeTempDirectory();
  ASSERT_EQ(RunInstalled(root, home, elsewhere, " 9", traces + "/third", "XDG_DATA_HOME=" + ShellQuote(dataHome)), 0);
  EXPECT_TRUE(fs::exists(dataHome + "/tangocho/busy.cfg"));
  // busy.* in the current folder still comes first.
  const std::string local = MakeTempDirectory();
  for (const char* file : dataSetFiles) fs::copy_file(learner + "/" + file, local + "/" + file);
  ASSERT_EQ(RunInstalled(root, home, local, " 9", traces + "/fourth"), 0);
  EXPECT_NE(ReadTextFile(traces + "/fourth/0001.txt").find("using files busy.*\n"), std::string::npos);
}

// True when the list has the line of this data set with these counts and
// this state (the columns' widths aside).
bool Listed(const std::string& list, const std::string& set, const std::string& counts, const std::string& state) {
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, word, figures;
    if (!(words >> name) || name != set) continue;
    for (int i = 0; i < 4 && words >> word; ++i) figures += (i ? " " : "") + word;
    std::string rest;
    std::getline(words >> std::ws, rest);
    return figures == counts && rest == state;
  }
  return false;
}

// Runs the installed program with this home and no XDG_DATA_HOME; its status,
// with standard output and error in out and err.
int RunInstalledWith(const std::string& root, const std::string& home, const std::string& cwd,
                     const std::string& arguments, const std::string& out, const std::string& err) {
  return RunCommand("cd " + ShellQuote(cwd) + " && env -u XDG_DATA_HOME HOME=" + ShellQuote(home) + " " +
                    ShellQuote(root + "/usr/bin/tangocho") + " " + arguments + " >" + ShellQuote(out) + " 2>" +
                    ShellQuote(err) + " </dev/null");
}

// "tangocho NAME" opens the learner's copy of an installed data set, made on
// first use; --list shows each installed set and the learner's answers and
// words due in it, reading the history without ever making or changing one.
TEST(Install, NameOpensTheLearnersCopyOfAnInstalledSetAndListShowsHowFarTheLearnerIs) {
  const std::string root = InstallTree();
  const std::string home = MakeTempDirectory();
  const std::string elsewhere = MakeTempDirectory();
  const std::string traces = MakeTempDirectory();
  const std::string out = traces + "/out", err = traces + "/err";
  const std::string learner = home + "/.local/share/tangocho";
  // A second installed data set of 12 kanji and 25 words beside busy.
  FixtureDataSet lesson;
  lesson.glyphs = StandardGlyphs(12);
  for (int n = 1; n <= 25; ++n) lesson.words.push_back(NumberedWord(n));
  WriteDataSet(lesson, root + "/usr/share/tangocho", "lesson");

  ASSERT_EQ(RunInstalledWith(root, home, elsewhere, "--list", out, err), 0) << ReadTextFile(err);
  std::string listed = ReadTextFile(out);
  EXPECT_TRUE(Listed(listed, "busy", "642 kanji 980 words", "not opened yet")) << listed;
  EXPECT_TRUE(Listed(listed, "lesson", "12 kanji 25 words", "not opened yet")) << listed;
  EXPECT_FALSE(fs::exists(learner)) << "a list makes nothing";

  ASSERT_EQ(RunInstalledWith(root, home, elsewhere, "--headless --trace " + ShellQuote(traces + "/t") + " --keys ' 9' lesson",
                             out, err),
            0)
      << ReadTextFile(err);
  EXPECT_EQ(ReadTextFile(err), "");
  EXPECT_NE(ReadTextFile(traces + "/t/0001.txt").find("~/.local/share/tangocho/lesson.*"), std::string::npos);
  for (const char* extension : {".cfg", ".dct", ".err", ".sym", ".txt"})
    EXPECT_EQ(ReadFileBytes(learner + "/lesson" + extension),
              ReadFileBytes(root + "/usr/share/tangocho/lesson" + extension))
        << extension;
  EXPECT_FALSE(fs::exists(learner + "/busy.cfg"));

  ASSERT_EQ(RunInstalledWith(root, home, elsewhere, "--list", out, err), 0);
  listed = ReadTextFile(out);
  EXPECT_TRUE(Listed(listed, "lesson", "12 kanji 25 words", "your copy, no review yet")) << listed;
  EXPECT_FALSE(fs::exists(learner + "/lesson.rev"));

  // A history with three answers: word 1 due in two drills and word 2 due
  // in one, word 3 not due until 2030; the list counts words, not cards.
  {
    ScopedHeadless headless("");
    OpenHistory(learner + "/lesson");
    CloseHistory();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((learner + "/lesson.rev").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, reps, lapses) "
                         "VALUES (1, 1, x'', 1, 5, 20000, 19999, 1, 0), (1, 2, x'', 1, 5, 20000, 19999, 1, 0), "
                         "(2, 3, x'', 1, 5, 20400, 19999, 1, 0), (3, 1, x'', 900, 5, 22000, 19999, 1, 0);"
                         "INSERT INTO review(day, word, drill, answer, correct) VALUES (19999, 1, 1, 'a', 1), "
                         "(19999, 1, 2, 'b', 0), (19999, 3, 1, 'c', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  const std::vector<uint8_t> history = ReadFileBytes(learner + "/lesson.rev");
  // 2025-11-10 is review day 20402.
  ASSERT_EQ(RunInstalledWith(root, home, elsewhere, "--list --now 2025-11-10T12:00", out, err), 0) << ReadTextFile(err);
  listed = ReadTextFile(out);
  EXPECT_TRUE(Listed(listed, "lesson", "12 kanji 25 words", "3 answers, 2 words due today")) << listed;
  EXPECT_EQ(ReadFileBytes(learner + "/lesson.rev"), history);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(learner)) ++files;
  EXPECT_EQ(files, 6u) << "the five files and the history, no journal";
}

}  // namespace
