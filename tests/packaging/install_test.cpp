// The installed program: the tree `cmake --install` makes under DESTDIR, the
// desktop files checked by their validators, and the installed program run
// from elsewhere with an empty home, which works on the learner's own copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

const char* const dataSetFiles[] = {"busy.cfg", "busy.dct", "busy.err", "busy.sym", "busy.txt"};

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
      "usr/share/tangocho/busy.cfg",
      "usr/share/tangocho/busy.dct",
      "usr/share/tangocho/busy.err",
      "usr/share/tangocho/busy.sym",
      "usr/share/tangocho/busy.txt",
      "usr/share/tangocho/corrections.tsv",
      "usr/share/tangocho/explanations.txt",
      "usr/share/applications/tangocho.desktop",
      "usr/share/metainfo/io.github.tangocho.Tangocho.metainfo.xml",
      "usr/share/icons/hicolor/48x48/apps/tangocho.png",
      "usr/share/icons/hicolor/128x128/apps/tangocho.png",
      "usr/share/icons/hicolor/scalable/apps/tangocho.svg",
      "usr/share/man/man1/tangocho.1.gz",
      "usr/share/man/man1/tangocho-print.1.gz",
      "usr/share/man/man1/tangocho-mkdata.1.gz",
      "usr/share/doc/tangocho/copyright",
      "usr/share/doc/tangocho/SOURCES.md",
      "usr/share/doc/tangocho/README.md",
  };
  std::vector<std::string> expected = expectedFiles;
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
  for (const char* file : dataSetFiles) {
    struct stat info {};
    ASSERT_EQ(stat((root + "/usr/share/tangocho/" + file).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u) << file;
    EXPECT_EQ(ReadFileBytes(root + "/usr/share/tangocho/" + file),
              ReadFileBytes(std::string(TANGOCHO_SOURCE_DIR) + "/data/" + file));
  }
  EXPECT_EQ(PngSize(root + "/usr/share/icons/hicolor/48x48/apps/tangocho.png"), std::make_pair(48, 48));
  EXPECT_EQ(PngSize(root + "/usr/share/icons/hicolor/128x128/apps/tangocho.png"), std::make_pair(128, 128));
  EXPECT_NE(ReadTextFile(root + "/usr/share/icons/hicolor/scalable/apps/tangocho.svg").find("<svg"), std::string::npos);
  const std::string copyright = ReadTextFile(root + "/usr/share/doc/tangocho/copyright");
  for (const char* credit : {"GNU Unifont", "GPL-2+", "Electronic Dictionary Research and Development Group",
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
                         "/usr/share/metainfo/io.github.tangocho.Tangocho.metainfo.xml >" + log + " 2>&1"),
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

}  // namespace
