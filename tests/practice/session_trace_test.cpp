// A whole reading-drill session of the program itself, with --seed and
// --trace: one right and one wrong answer, the report, back to the menu. The
// trace directory is checked against its format by the shared check-trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "practice/drill_support.h"
#include "support/process.h"
#include "support/session.h"

namespace {

const std::string defaultDataSet = std::string(TANGOCHO_SOURCE_DIR) + "/data/busy";

// The default data set when it is there, else a small one of real hiragana words.
std::string SessionDataSet() {
  if (std::filesystem::exists(defaultDataSet + ".dct")) return defaultDataSet;
  const FixtureWord words[] = {
      Taberu(),
      {{"no", "mu", "", "", "", "", "", ""}, "nomu", "to drink"},
      {{"to", "u", "ki", "xo", "u", "", "", ""}, "tookyoo", "Tokyo"},
      {{"ga", "tt", "ko", "u", "", "", "", ""}, "gakkoo", "school"},
      {{"ho", "n", "", "", "", "", "", ""}, "hon", "book"},
  };
  FixtureDataSet set;
  set.convertToHiragana = 'y';
  for (int n = 0; n < 20; ++n) set.words.push_back(words[n % 5]);
  return WriteDataSet(set, MakeTempDirectory(), "busy");
}

// A reading as key-script text: the backslash is the only escape character.
std::string ScriptText(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

TEST(ReadingDrillSession, RightAndWrongAnswerTracedOnTheProgramItself) {
  const std::string binary = TangochoBinary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no program at " << binary;
  const std::string dataSet = SessionDataSet();
  const std::string wrongAnswer = "xyz";  // converts by no rule, so it is no reading

  // A first run with the same seed tells which word the second question asks.
  KeyScript probe;
  probe << " 1" << wrongAnswer + "\r" << "a" << wrongAnswer + "\r";
  size_t secondVerdict = probe.Mark();
  probe << "q 9";
  SessionResult first = RunSession(probe.text, {dataSet});
  ASSERT_EQ(first.exitCode, 0);
  std::vector<std::string> shown = TextsAt(first.screens[secondVerdict], 106, 280);
  ASSERT_EQ(shown.size(), 1u);
  std::string reading = shown[0].substr(0, shown[0].find_last_not_of(' ') + 1);
  ASSERT_FALSE(reading.empty());

  const std::string trace = MakeTempDirectory() + "/trace";
  const std::string keysFile = trace + ".keys";
  std::ofstream(keysFile) << " 1" << wrongAnswer << "\\r" << "a" << ScriptText(reading) << "\\r" << "q 9";
  std::string command = ShellQuote(binary) + " --headless --seed 1 --trace " + ShellQuote(trace) + " --keys-file " +
                        ShellQuote(keysFile) + " " + ShellQuote(dataSet) + " >/dev/null 2>&1";
  ASSERT_EQ(RunCommand(command), 0) << command;

  std::string events = ReadTextFile(trace + "/events.log");
  EXPECT_NE(events.find("mode graphics\n"), std::string::npos);
  EXPECT_NE(events.find("exit 0\n"), std::string::npos);
  std::string wrong, right, report;
  for (int n = 1;; ++n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "/%04d", n);
    if (!std::filesystem::exists(trace + stem + ".txt")) break;
    std::string text = ReadTextFile(trace + stem + ".txt");
    if (text.find("\n106 255 bitmap is wrong. The correct reading is\n") != std::string::npos) wrong = text;
    if (text.find("\n106 255 bitmap is correct.\n") != std::string::npos) right = text;
    if (text.find("  REPORT:") != std::string::npos) report = text;
  }
  EXPECT_NE(wrong.find("\n20 80 bitmap ( No. 1 )\n"), std::string::npos) << wrong;
  EXPECT_NE(wrong.find("\n106 208 stroked " + wrongAnswer + "\n"), std::string::npos) << wrong;
  EXPECT_NE(right.find("\n20 80 bitmap ( No. 2 )\n"), std::string::npos) << right;
  EXPECT_NE(right.find("\n106 208 stroked " + reading + "\n"), std::string::npos) << right;
  EXPECT_NE(right.find("\n20 390 bitmap Press q to quit, or any other key to continue.\n"), std::string::npos);
  EXPECT_NE(report.find("\n  You attempted 2 question(s), of which 1 was/were correct.\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n  That means you got (about) 50 % right.\n"), std::string::npos) << report;
  EXPECT_NE(ReadTextFile(trace + "/final.txt").find("\n  9)   Quit the program\n"), std::string::npos);

  std::string checker = CheckTraceTool();
  if (checker.empty()) GTEST_SKIP() << "check-trace or python3 is not available; the trace format was not checked";
  EXPECT_EQ(RunCommand("python3 " + ShellQuote(checker) + " " + ShellQuote(trace) + " >/dev/null"), 0);
}

}  // namespace
