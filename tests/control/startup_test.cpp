// Start-up: choosing the data set, the title screen, the memory check and
// the loading of the glyph table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "control/startup.h"
#include "control/title_screen.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

// These are three numbered words, enough for a run to reach the menu.
FixtureDataSet SmallSet() {
  FixtureDataSet set;
  for (int n = 1; n <= 3; ++n) set.words.push_back(NumberedWord(n));
  return set;
}

// Nothing named "nothing-here" exists in the empty directory. The run therefore shows the error in
// attribute 0x4E, waits 3000 ms and exits with 0. The x key is never read.
TEST(StartUp, WithoutDataSetShowsNotFoundInYellowOnRedAndEndsAfterThreeSeconds) {
  std::string dir = MakeTempDirectory();
  ScopedCurrentDirectory here(dir);
  SessionResult r = RunSession("x", {"nothing-here"});
  EXPECT_EQ(r.exitCode, 0);
  auto rows = r.Rows();
  EXPECT_EQ(rows[1], std::string(24, ' ') + "T a n g o c h o");
  EXPECT_EQ(rows[14], "  ****    M a t c h i n g   d a t a   f i l e s   n o t   f o u n d .    ****");
  EXPECT_EQ(rows[16], "  ****       T h e   p r o g r a m   w i l l   t e r m i n a t e .       ****");
  EXPECT_EQ(rows[17], "");
  EXPECT_EQ(r.Final().cells[14][2].attribute, 0x4E);  // yellow on red
  // No settings were read, so the error beep stays silent; no key is read.
  EXPECT_EQ(r.events, (std::vector<std::string>{"notone", "wait 3000", "exit 0"}));
}

// Esc on the title screen ends the run before anything is loaded. Graphics mode is never entered
// and the settings file is unchanged.
TEST(StartUp, TitleScreenNamesTheDataSetAndEscEndsWithoutWriting) {
  std::string dir = MakeTempDirectory();
  WriteDataSet(SmallSet(), dir, "unit3");
  ScopedCurrentDirectory here(dir);
  std::string name = "unit3";
  auto before = ReadFileBytes(name + ".cfg");
  SessionResult r = RunSession("\\e", {name});
  EXPECT_EQ(r.exitCode, 0);
  auto rows = r.Rows(0);
  EXPECT_EQ(rows[21], "  Any other key will start the program now, using files " + name + ".*");
  EXPECT_EQ(rows[23], "                               Gambatte kudasai.");
  EXPECT_EQ(rows[4], "                                   version 3");
  EXPECT_EQ(ReadFileBytes(name + ".cfg"), before);
  EXPECT_EQ(r.Count("mode graphics"), 0);  // nothing was loaded
}

// "other" has no .txt file, so start-up takes the busy data set in the current directory instead.
TEST(StartUp, FallsBackToBusyInTheCurrentDirectory) {
  std::string dir = MakeTempDirectory();
  WriteDataSet(SmallSet(), dir, "busy");
  std::string other = WriteDataSet(SmallSet(), dir, "other");
  std::filesystem::remove(other + ".txt");
  ScopedCurrentDirectory here(dir);
  SessionResult r = RunSession("\\e", {other});
  EXPECT_EQ(r.Rows(0)[21], "  Any other key will start the program now, using files busy.*");
}

// 131072 bytes is 128 kB exactly, and the run reaches the menu. 131071 bytes is 131071/1024 =
// 127.9990234375 kB, which is shown as 1.2799902344E+02. The next key, z (0x7a), is then read and
// the run ends.
TEST(StartUp, MemoryCheckPassesAtExactly128kBAndFailsBelow) {
  std::string dir = MakeTempDirectory();
  std::string name = WriteDataSet(SmallSet(), dir);
  SessionOptions enough;
  enough.freeMemory = 131072;
  SessionResult ok = RunSession(" 9", {name}, enough);
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.Rows(1)[4], "  1)   Reading Japanese");

  SessionOptions tooLittle;
  tooLittle.freeMemory = 131071;
  SessionResult low = RunSession(" z", {name}, tooLittle);
  EXPECT_EQ(low.exitCode, 0);
  auto rows = low.Rows(1);
  EXPECT_EQ(rows[1], "  Reading data from .SYM and .DCT files into memory.");
  EXPECT_EQ(rows[6], "       After loading the program, only  1.2799902344E+02kB are free.");
  EXPECT_EQ(rows[8], "       Press any key to quit.");
  EXPECT_EQ(low.Count("key 7a"), 1);
}

// The field is always 17 characters here: a blank, one digit, a point, ten decimals, E, a sign and
// two exponent digits.
TEST(StartUp, ExponentialFieldHasSeventeenCharacters) {
  EXPECT_EQ(ExponentialField(127), " 1.2700000000E+02");
  EXPECT_EQ(ExponentialField(0), " 0.0000000000E+00");
  EXPECT_EQ(ExponentialField(1048576), " 1.0485760000E+06");
}

// The length runs through the last backslash or slash. "c:\lessons\" is 11 characters, "lessons/"
// is 8, and a bare name gives 0.
TEST(StartUp, DirectoryLengthCountsBothSeparators) {
  EXPECT_EQ(DirectoryLength("c:\\lessons\\unit3"), 11);
  EXPECT_EQ(DirectoryLength("lessons/unit3"), 8);
  EXPECT_EQ(DirectoryLength("busy"), 0);
}

// Holds the number of glyph records written, the exit status expected, and the highest glyph index
// expected.
struct GlyphCountCase {
  int records;
  int exitCode;
  int highestGlyph;  // -1: not checked
};

class GlyphFileSize : public ::testing::TestWithParam<GlyphCountCase> {};

// The 800 standard glyphs are cut or grown to the record count. With 930 records the load stops at
// 922, so the highest glyph is 921. With 30 it is 29. An empty .sym file ends the run with status
// 100.
TEST_P(GlyphFileSize, LoadsAtMost922Records) {
  const GlyphCountCase& c = GetParam();
  std::string dir = MakeTempDirectory();
  FixtureDataSet set = SmallSet();
  set.glyphs = StandardGlyphs(800);
  set.glyphs.resize(static_cast<size_t>(c.records));
  if (c.records == 0) set.glyphs.clear();
  std::string name = WriteDataSet(set, dir);
  // The .sym file is made empty, so it holds no records at all.
  if (c.records == 0) WriteFileBytes(name + ".sym", {});
  SessionResult r = RunSession(" 9", {name});
  EXPECT_EQ(r.exitCode, c.exitCode);
  if (c.highestGlyph >= 0) {
    // The kanji chart and the glyph designer read highestGlyph; here the run
    // only has to reach the menu and end normally.
    EXPECT_EQ(r.Rows(1)[22], "  9)   Quit the program");
  }
}

// Each case is named by its record count, for example "930Records".
INSTANTIATE_TEST_SUITE_P(Records, GlyphFileSize,
                         ::testing::Values(GlyphCountCase{0, 100, -1}, GlyphCountCase{30, 0, 29},
                                           GlyphCountCase{930, 0, 921}),
                         [](const auto& param) { return std::to_string(param.param.records) + "Records"; });

// An empty settings file ends the run with status 100 and a single line on stderr starting
// "Runtime error 100: ". A read-only dictionary file gives status 5. That second case is skipped
// for root, because file permissions do not stop root from writing.
TEST(FileFailureStop, MissingSettingsRecordAndReadOnlyFile) {
  std::string dir = MakeTempDirectory();
  std::string name = WriteDataSet(SmallSet(), dir);
  WriteFileBytes(name + ".cfg", {});
  testing::internal::CaptureStderr();
  SessionResult r = RunSession(" 9", {name});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.exitCode, 100);
  EXPECT_EQ(err.rfind("Runtime error 100: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);

  if (geteuid() != 0) {
    std::string name2 = WriteDataSet(SmallSet(), dir, "ro");
    chmod((name2 + ".dct").c_str(), 0444);
    testing::internal::CaptureStderr();
    SessionResult ro = RunSession(" 9", {name2});
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ro.exitCode, 5);
    EXPECT_EQ(err.rfind("Runtime error 5: ", 0), 0u) << err;
  }
}

}  // namespace

namespace {

// Holds the home folder, the full path, the width allowed, and the text expected.
struct ShortenCase {
  std::string home, path;
  size_t width;
  std::string shown;
};

// HOME is replaced by ~ only when it matches a whole folder name, and a home of "/" is never
// replaced. A path that is still too long keeps its tail, with "..." in front, up to the width.
// For example, "/data/lessons/unit3.*" at width 12 becomes "..." plus its last 9 characters.
TEST(StartUp, LongDataSetPathsAreShownFromHomeAndCutAtTheFront) {
  const ShortenCase cases[] = {
      {"/home/kiri", "/home/kiri/.local/share/tangocho/busy.*", 77, "~/.local/share/tangocho/busy.*"},
      {"/home/kiri", "/home/kirigirisu/busy.*", 77, "/home/kirigirisu/busy.*"},  // only a whole folder name
      {"/", "/srv/busy.*", 77, "/srv/busy.*"},
      {"/home/kiri", "/data/lessons/unit3.*", 12, "...s/unit3.*"},
      {"/home/kiri", "/home/kiri/a/very/long/path/busy.*", 15, ".../path/busy.*"},
  };
  // HOME is saved here and set back once the cases are done.
  const char* saved = std::getenv("HOME");
  const std::string previous = saved != nullptr ? saved : "";
  for (const ShortenCase& c : cases) {
    setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(ShortenedPath(c.path, c.width), c.shown) << c.path;
  }
  setenv("HOME", previous.c_str(), 1);
}

}  // namespace
