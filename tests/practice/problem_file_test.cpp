// The problem-file screen, the recording of wrongly answered words and the
// clearing of the problem file.
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// Row 9 of the problem-file screen while mistakes are recorded; recordingOff below is the same row
// otherwise.
const std::string recordingOn = "       At present, mistakes ARE being recorded in the problem file.";
const std::string recordingOff = "       At present, mistakes are NOT being recorded.";

// Row 11 of the screen, with two spaces on each side of the count: for n = 3 it reads "There are
// 3  words and expressions in the problem file."
std::string CountLine(int n) {
  return "       There are  " + std::to_string(n) + "  words and expressions in the problem file.";
}

// Copies record n, the bytes from n * wordRecordSize up to (n + 1) * wordRecordSize, so n = 1
// gives the second record; the file must hold at least n + 1 records.
std::vector<uint8_t> Record(const std::vector<uint8_t>& file, size_t n) {
  return std::vector<uint8_t>(file.begin() + static_cast<long>(n * wordRecordSize),
                              file.begin() + static_cast<long>((n + 1) * wordRecordSize));
}

TEST(ManageProblemFile, ScreenAndRecordingSwitch) {
  FixtureDataSet set = SameWordSet(Taberu(), 'n');
  // Two problem words, so the count row reads 2, and no key in this script changes it.
  set.problems = {NumberedWord(1), NumberedWord(2)};
  std::string name = WriteDataSet(set, MakeTempDirectory());
  KeyScript k;
  // A space leaves the opening screen and 5 opens the problem-file screen; each marked screen is
  // the one left by the keys typed before it.
  k << " 5";
  size_t shown = k.Mark();
  k << "1";
  size_t on = k.Mark();
  // z matches no option: the screen keeps its rows and one tone sounds, the only tone 640 of the
  // whole run.
  k << "z";
  size_t refused = k.Mark();
  // s is the first letter of option 2, so it stops recording just as 2 would.
  k << "s";
  size_t off = k.Mark();
  // 2 with recording already off changes nothing: the screen equals the first one row for row.
  k << "2";
  size_t stillOff = k.Mark();
  // q, the first letter of Quit, returns to the main menu, which shows the recording setting on
  // its row 14.
  k << "q";
  size_t menu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  const std::vector<std::string> expected = {
      "",
      "  The program can be set to record the words and expressions  whose reading or",
      "  English or Japanese equivalent has not been given correctly, so that one can",
      "  choose to practise them more later.",
      "  The default when starting the program is not to record mistakes, and to show",
      "  only words and expressions from the main list.",
      "  (Note that the program does not allow more words and expressions to be writ-",
      "  ten to the problem-file while that file is being used.)",
      "",
      recordingOff,
      "",
      CountLine(2),
      "",
      "",
      "  Choose one of the options by typing its first letter, or its number.",
      "  Do not press Return.",
      "",
      "  1)   Record words whose reading or equivalent is not given correctly",
      "",
      "  2)   Stop recording words to the problem file",
      "",
      "  3)   Clear the problem file (and stop reading words from it)",
      "",
      "  9)   Quit",
      ""};
  EXPECT_EQ(r.Rows(static_cast<int>(shown)), expected);
  EXPECT_EQ(r.Rows(static_cast<int>(on))[9], recordingOn);
  EXPECT_EQ(r.Rows(static_cast<int>(refused))[9], recordingOn);
  EXPECT_EQ(r.Rows(static_cast<int>(refused))[11], CountLine(2));
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.Rows(static_cast<int>(off))[9], recordingOff);
  EXPECT_EQ(r.Rows(static_cast<int>(stillOff)), expected);
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[14], "       (present setting:  do not record problem words)");
  EXPECT_EQ(r.screens[menu].windowTop, 1);
}

// A wrong answer with recording on appends the whole record at once; clearing
// keeps record 0 as it was and leaves recording on.
TEST(ManageProblemFile, RecordingAndClearing) {
  FixtureDataSet set = SameWordSet(Taberu(), 'n');
  set.problems = {NumberedWord(1)};
  std::string name = WriteDataSet(set, MakeTempDirectory());
  // Record 0 is not a word, and nothing may change it: give it bytes of its own.
  std::vector<uint8_t> err = ReadFileBytes(name + ".err");
  // Byte i of record 0 becomes i * 7 + 3, wrapped to eight bits, so any rewrite of record 0 by
  // appending or clearing shows in the comparison below.
  for (size_t i = 0; i < wordRecordSize; ++i) err[i] = static_cast<uint8_t>(i * 7 + 3);
  WriteFileBytes(name + ".err", err);
  // Record 1 of the dictionary is the word the drill asks; each wrong answer appends a copy of it.
  const std::vector<uint8_t> word = Record(ReadFileBytes(name + ".dct"), 1);

  KeyScript k;
  // Recording on (5, 1, q), then the reading drill with wrong answers x and y around the right
  // one, then back to the problem-file screen: 1 + 2 = 3 words.
  k << " 51q" << "1" << "x\r" << "a" << "taberu\r" << "a" << "y\r" << "q" << " " << "5";
  size_t counted = k.Mark();
  k << "3";
  size_t cleared = k.Mark();
  // After clearing, one more wrong answer, z, in a new drill; m from the main menu brings back the
  // problem-file screen, which counts it as the only word.
  k << "q" << "1" << "z\r" << "q" << " " << "m";
  size_t recountedAfterClearing = k.Mark();
  k << "q9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(static_cast<int>(counted))[11], CountLine(3));
  EXPECT_EQ(r.Rows(static_cast<int>(cleared))[9], recordingOn);
  EXPECT_EQ(r.Rows(static_cast<int>(cleared))[11], CountLine(0));
  EXPECT_EQ(r.Rows(static_cast<int>(recountedAfterClearing))[9], recordingOn);
  EXPECT_EQ(r.Rows(static_cast<int>(recountedAfterClearing))[11], CountLine(1));

  std::vector<uint8_t> after = ReadFileBytes(name + ".err");
  // Record 0 and the one word recorded after clearing; the two words from before clearing are
  // gone.
  ASSERT_EQ(after.size(), 2u * wordRecordSize);
  EXPECT_EQ(Record(after, 0), Record(err, 0));
  EXPECT_EQ(Record(after, 1), word);
}

// The appended record is on the disk while the verdict is shown, before any
// further key: a run that ends there still leaves it in the file.
TEST(ManageProblemFile, AppendedWordIsOnDiskBeforeTheNextQuestion) {
  std::string name = WriteDataSet(SameWordSet(Taberu(), 'n'), MakeTempDirectory());
  // The run reports the used-up key script on stderr, which is captured here so it is not printed.
  testing::internal::CaptureStderr();
  // Recording on, 9 back to the menu, the reading drill and one wrong answer; no key follows the
  // verdict.
  SessionResult r = RunSession(" 519" "1x\r", {name});
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.exitCode, 98);  // the key script ran out at the verdict
  std::vector<uint8_t> after = ReadFileBytes(name + ".err");
  ASSERT_EQ(after.size(), 2u * wordRecordSize);
  EXPECT_EQ(Record(after, 1), Record(ReadFileBytes(name + ".dct"), 1));
}

// Clearing while the drills use the problem file sends them back to the pages.
TEST(ManageProblemFile, ClearingStopsDrillingFromTheProblemFile) {
  FixtureDataSet set = SameWordSet(Taberu(), 'n');
  set.problems = {NumberedWord(1)};
  std::string name = WriteDataSet(set, MakeTempDirectory());
  KeyScript k;
  // 4 opens the practice-source screen, 3 picks the problem file and 9 returns to the main menu.
  k << " 439";
  size_t fromProblems = k.Mark();
  // 5 then 3: the problem-file screen, then clearing; recording was never switched on, so it stays
  // off.
  k << "53";
  size_t cleared = k.Mark();
  k << "9";
  size_t menu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(static_cast<int>(fromProblems))[11], "       (present setting:  words from the problem file)");
  EXPECT_EQ(r.Rows(static_cast<int>(cleared))[9], recordingOff);
  EXPECT_EQ(r.Rows(static_cast<int>(cleared))[11], CountLine(0));
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[11], "       (present setting:  from page 1 to page 1)");
  // Only record 0 is left.
  EXPECT_EQ(ReadFileBytes(name + ".err").size(), static_cast<size_t>(wordRecordSize));
}

TEST(ManageProblemFile, ClearingAnEmptyFileLeavesRecordZero) {
  std::string name = WriteDataSet(SameWordSet(Taberu(), 'n'), MakeTempDirectory());
  std::vector<uint8_t> before = ReadFileBytes(name + ".err");
  KeyScript k;
  // c, the first letter of option 3, clears a file that holds no word besides record 0.
  k << " 5c";
  size_t cleared = k.Mark();
  k << "99";
  SessionResult r = RunSession(k.text, {name});
  EXPECT_EQ(r.Rows(static_cast<int>(cleared))[11], CountLine(0));
  // Byte for byte the same, record 0 included.
  EXPECT_EQ(ReadFileBytes(name + ".err"), before);
}

}  // namespace
