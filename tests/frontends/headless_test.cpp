// The headless front end as automation uses it: key scripts, traces and the
// exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "support/fixture.h"
#include "support/process.h"

namespace {

// Builds a data set of one numbered word in a fresh temporary directory and returns the path
// WriteDataSet gives back, which the runs below pass as the data set argument.
std::string FixtureSet() {
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  return WriteDataSet(set, MakeTempDirectory());
}

TEST(KeyScript, ParsesEscapesAndTypedAheadKeys) {
  std::string error;
  // Traced escape by escape: \r gives 13, \b gives 8, \e gives 27, \t gives 9, a doubled backslash
  // gives one backslash, \x00 and \x3B give those bytes, and \+ marks the following 'n' as typed
  // ahead, so nine keys result.
  auto keys = ParseKeyScript("a\\r\\b\\e\\t\\\\\\x00\\x3B\\+n", error);
  ASSERT_TRUE(keys) << error;
  std::vector<int> bytes;
  for (const ScriptedKey& k : *keys) bytes.push_back(k.key);
  EXPECT_EQ(bytes, (std::vector<int>{'a', 13, 8, 27, 9, '\\', 0, 0x3B, 'n'}));
  EXPECT_TRUE(keys->back().typedAhead);
  EXPECT_FALSE(keys->front().typedAhead);
  // The failing scripts are a lone backslash, an unknown escape, \x with one hex digit, \x with
  // non-hex digits, and \+ with no key after it.
  for (const char* bad : {"\\", "\\q", "\\x4", "\\xZZ", "a\\+"}) EXPECT_FALSE(ParseKeyScript(bad, error)) << bad;
}

TEST(HeadlessRun, TracesTheTitleAndTheMenuInTheDocumentedFormat) {
  std::string set = FixtureSet();
  std::string trace = MakeTempDirectory() + "/trace";
  // The script ' 9' is a space for the title, then 9 for Quit; standard error is thrown away.
  int status = RunCommand(TangochoBinary() + " --headless --trace " + ShellQuote(trace) + " --keys ' 9' " +
                          ShellQuote(set) + " 2>/dev/null");
  EXPECT_EQ(status, 0);
  std::string title = ReadTextFile(trace + "/0001.txt");
  std::string menu = ReadTextFile(trace + "/0002.txt");
  // rfind at position 0 is a starts-with test: the title trace must begin with the line "text".
  EXPECT_EQ(title.rfind("text\n", 0), 0u);
  EXPECT_NE(title.find("Gambatte kudasai."), std::string::npos);
  EXPECT_NE(menu.find("  9)   Quit the program\n"), std::string::npos);
  // Only two screens are traced, so no third numbered file may exist.
  EXPECT_FALSE(std::filesystem::exists(trace + "/0003.txt"));
  // Keys are logged as hex bytes: 20 is the space and 39 is '9'; the mode switches come between
  // the two keys.
  EXPECT_EQ(ReadTextFile(trace + "/events.log"), "key 20\nmode graphics\nmode text\nkey 39\nexit 0\n");
  std::string checker = CheckTraceTool();
  // An empty checker path means the tool could not be found, so the external format check is
  // skipped rather than failed.
  if (checker.empty()) GTEST_SKIP() << "check-trace or python3 is not available";
  EXPECT_EQ(RunCommand(checker + " " + ShellQuote(trace) + " >/dev/null"), 0);
}

TEST(HeadlessRun, EndsWith98WhenTheScriptRunsOut) {
  std::string set = FixtureSet();
  std::string err = MakeTempDirectory() + "/err";
  // The single space is used up before Quit is chosen, so the run ends with status 98 and exactly
  // this one message on standard error.
  int status = RunCommand(TangochoBinary() + " --headless --keys ' ' " + ShellQuote(set) + " 2>" + ShellQuote(err));
  EXPECT_EQ(status, 98);
  EXPECT_EQ(ReadTextFile(err), "tangocho: the key script has no more keys\n");
}

TEST(HeadlessRun, ATraceDirectoryThatCannotBeMadeIsABadOption) {
  std::string set = FixtureSet();
  std::string dir = MakeTempDirectory();
  std::ofstream(dir + "/file") << "not a directory\n";
  std::string err = dir + "/err";
  // The first path lies beneath a regular file and the second is that file itself; neither can be
  // made as a directory.
  for (const std::string& trace : {dir + "/file/trace", dir + "/file"}) {
    SCOPED_TRACE(trace);
    int status = RunCommand(TangochoBinary() + " --headless --trace " + ShellQuote(trace) + " --keys ' 9' " +
                            ShellQuote(set) + " 2>" + ShellQuote(err));
    EXPECT_EQ(status, 2);
    std::string message = ReadTextFile(err);
    EXPECT_EQ(message.rfind("tangocho: cannot make the trace directory " + trace + ": ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

TEST(HeadlessRun, TakesKeysFromStandardInputWithoutAScript) {
  std::string set = FixtureSet();
  // With no --keys the keys are read from standard input, here a pipe that carries the same ' 9'
  // script.
  EXPECT_EQ(RunCommand("printf ' 9' | " + TangochoBinary() + " --headless " + ShellQuote(set)), 0);
}

TEST(HeadlessRun, RefusesBadOptions) {
  // A seed that is not a number and an unknown option both exit with 2, while --version succeeds
  // with 0.
  EXPECT_EQ(RunCommand(TangochoBinary() + " --headless --seed x 2>/dev/null"), 2);
  EXPECT_EQ(RunCommand(TangochoBinary() + " --nonsense 2>/dev/null"), 2);
  EXPECT_EQ(RunCommand(TangochoBinary() + " --version >/dev/null"), 0);
  // Each rejected --now lacks the time, has hour 25, names a day the month lacks, adds seconds, or
  // is not a date at all.
  for (const char* bad : {"2026-12-13", "2026-12-13T25:00", "2026-02-30T10:00", "2026-12-13T10:00:00", "x"})
    EXPECT_EQ(RunCommand(TangochoBinary() + " --headless --now " + ShellQuote(bad) + " 2>/dev/null"), 2) << bad;
}

// The virtual clock starts at --now in the local time zone and runs on by the
// waits and a second for every key waited for; typed-ahead keys take no time.
TEST(HeadlessClock, StartsAtTheGivenLocalTimeAndRunsOnByKeysAndWaits) {
  // ParseLocalMinute gives Unix seconds; converting them back with localtime_r proves the minute
  // was read in the local time zone.
  std::optional<int64_t> start = ParseLocalMinute("2026-12-13T21:05");
  ASSERT_TRUE(start);
  std::tm local{};
  std::time_t t = static_cast<std::time_t>(*start);
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_year + 1900, 2026);
  EXPECT_EQ(local.tm_mon + 1, 12);
  EXPECT_EQ(local.tm_mday, 13);
  EXPECT_EQ(local.tm_hour * 60 + local.tm_min, 21 * 60 + 5);

  HeadlessOptions options;
  std::string error;
  // In "ab\+c", a and b are waited for and c is typed ahead.
  options.keys = ParseKeyScript("ab\\+c", error);
  options.startSeconds = start;
  HeadlessFrontEnd frontEnd(std::move(options));
  EXPECT_EQ(frontEnd.Now().unixSeconds, *start);
  // The UTC offset must equal the local zone's offset at that moment, as tm_gmtoff reports it.
  EXPECT_EQ(frontEnd.Now().utcOffsetSeconds, static_cast<int32_t>(local.tm_gmtoff));
  frontEnd.WaitForKey();
  frontEnd.WaitForKey();
  // Each of the two waited-for keys adds one second.
  EXPECT_EQ(frontEnd.Now().unixSeconds, *start + 2);
  frontEnd.Sleep(3000);
  // Sleep takes milliseconds: 3000 adds three seconds, so the total is 2 + 3 = 5.
  EXPECT_EQ(frontEnd.Now().unixSeconds, *start + 5);
  frontEnd.WaitForKey();  // typed ahead
  EXPECT_EQ(frontEnd.Now().unixSeconds, *start + 5);

  // Without a start the clock is the real one.
  HeadlessFrontEnd real(HeadlessOptions{});
  // No start was given, so Now must be within five seconds of the system clock.
  EXPECT_NEAR(static_cast<double>(real.Now().unixSeconds), static_cast<double>(std::time(nullptr)), 5.0);
}

}  // namespace
