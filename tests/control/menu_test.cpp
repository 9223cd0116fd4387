// The main menu, its submenus and the end-of-run settings question.
#include <gtest/gtest.h>

#include "common/password.h"
#include "common/program_state.h"
#include "common/records.h"
#include "control/startup.h"
#include "frontends/headless/snapshot.h"
#include "platform/platform.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

// Every menu test needs a data set with at least word 1, written into its own temporary directory.
// The returned name is the path without an extension.
std::string MakeSet(FixtureDataSet set = {}) {
  set.words.push_back(NumberedWord(1));
  return WriteDataSet(set, MakeTempDirectory());
}

// The space leaves the title screen, so screen 1 is the main menu. It shows pages 2 to 5 from the
// settings and the recording state.
TEST(MainMenu, ShowsThePageRangeAndRecordingState) {
  FixtureDataSet set;
  set.pageFrom = 2;
  set.pageTo = 5;
  SessionResult r = RunSession(" q", {MakeSet(set)});
  auto rows = r.Rows(1);
  EXPECT_EQ(rows[1], "  Choose one of the options by typing its first letter, or its number.");
  EXPECT_EQ(rows[10], "  4)   Choose pages, or the \"problem\" file");
  EXPECT_EQ(rows[11], "       (present setting:  from page 2 to page 5)");
  EXPECT_EQ(rows[14], "       (present setting:  do not record problem words)");
  EXPECT_EQ(rows[22], "  9)   Quit the program");
  EXPECT_EQ(r.exitCode, 0);
}

// Upper-case R and Q, Return and the escaped bytes are all ignored. None of them sounds the error
// tone, and screens 1 to 6 all show the main menu again.
TEST(MainMenu, IgnoresKeysItDoesNotOfferWithoutATone) {
  SessionResult r = RunSession(" RQ\r\\x00\\x3B9", {MakeSet()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Count("tone 640"), 0);
  // The menu was drawn again after each ignored key (six waits after the title).
  ASSERT_EQ(r.screens.size(), 8u);
  for (size_t i = 1; i < 7; ++i) EXPECT_EQ(r.Rows(static_cast<int>(i))[22], "  9)   Quit the program");
}

// s opens the show submenu, x is refused there, and q goes back. l opens the list submenu, where
// 3, e and Q are refused and 9 goes back. The last 9 quits. Each refusal pairs one tone with one
// 200 ms wait, four of each in all.
TEST(MainMenu, SubmenusBeepAtKeysTheyDoNotOfferAndReturnToTheMenu) {
  SessionResult r = RunSession(" sxq" "l3eQ9" "9", {MakeSet()});
  EXPECT_EQ(r.exitCode, 0);
  auto show = r.Rows(2);
  EXPECT_EQ(show[4], "  1)   Words, by page");
  EXPECT_EQ(show[10], "  4)   Look-up a word");
  EXPECT_EQ(show[12], "  5)   Progress");
  EXPECT_EQ(show[14], "  9)   Quit, and return to the main menu");
  auto list = r.Rows(5);
  EXPECT_EQ(list[4], "  1)   Words");
  EXPECT_EQ(list[6], "  2)   Kanji");
  // x in the show submenu; 3, e and Q in the list submenu.
  EXPECT_EQ(r.Count("tone 640"), 4);
  EXPECT_EQ(r.Count("wait 200"), 4);
  // The submenu waits without drawing itself again: the screen stays the same.
  EXPECT_EQ(r.Rows(6), r.Rows(5));
  EXPECT_EQ(r.Rows(8), r.Rows(5));
}

// With beepOnError set to 'n', the refused x in the submenu produces one "notone" event instead of
// a tone.
TEST(ErrorBeep, IsSilentWhenBeepOnErrorIsNotY) {
  FixtureDataSet set;
  set.beepOnError = 'n';
  SessionResult r = RunSession(" sxq9", {MakeSet(set)});
  EXPECT_EQ(r.Count("tone 640"), 0);
  EXPECT_EQ(r.Count("notone"), 1);
}

// Start-up through the title screen, then a change made directly in the
// program state, then the end-of-run save with the keys that follow.
SettingsRecord SaveAfter(const std::string& name, const std::string& answerKeys, void (*change)(),
                         int* tones = nullptr, std::vector<std::string>* rows = nullptr) {
  // The first key passes the title screen, and answerKeys then answer the settings question. The
  // change runs only after StartUp has read the settings, so it counts as an alteration.
  ScopedHeadless run(" " + answerKeys);
  SetProgramArguments({name});
  StartUp();
  change();
  SaveSettingsOnExit();
  if (tones != nullptr) *tones = run.Count("tone 640");
  if (rows != nullptr) *rows = TextRows(Screen());
  auto bytes = ReadFileBytes(name + ".cfg");
  SettingsRecordBytes record{};
  // Only the first record is decoded. A longer settings file keeps any bytes after it.
  std::copy(bytes.begin(), bytes.begin() + settingsRecordSize, record.begin());
  return DecodeSettingsRecord(record);
}

// N, Y and x are not lower-case y or n, so each one beeps, three in all. Then n refuses the save:
// pageTo stays 1 and the file is unchanged.
TEST(SettingsOnExit, AsksWhenAlteredAndAcceptsOnlyLowerCaseYOrN) {
  std::string name = MakeSet();
  auto before = ReadFileBytes(name + ".cfg");
  int tones = 0;
  std::vector<std::string> rows;
  SettingsRecord kept = SaveAfter(name, "NYxn", [] { programState.pageTo = 3; }, &tones, &rows);
  EXPECT_EQ(rows[1], "  The default settings have been altered.");
  EXPECT_EQ(rows[3], "  Write the new settings to disk?   (y/n)");
  EXPECT_EQ(tones, 3);
  EXPECT_EQ(kept.pageTo, 1);
  EXPECT_EQ(ReadFileBytes(name + ".cfg"), before);

  // Answering y writes the new values. Its first 70 bytes, the length byte and the 69-character
  // password field, match the file from before.
  SettingsRecord written = SaveAfter(name, "y", [] {
    programState.pageTo = 3;
    programState.textColour = 15;
  });
  EXPECT_EQ(written.pageTo, 3);
  EXPECT_EQ(written.textColour, 15);
  auto after = ReadFileBytes(name + ".cfg");
  // The password field in force is written back as it was.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 70, after.begin()));
}

// Setting pageTo to 4 and back to 1 raises no question, so the test is on the values and not on
// the assignments. A later save keeps the file at 89 bytes, with the five appended bytes at 84 to
// 88 still there.
TEST(SettingsOnExit, NoQuestionWhenAChangeWasUndoneAndTheRestOfTheFileIsKept) {
  std::string name = MakeSet();
  auto bytes = ReadFileBytes(name + ".cfg");
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});  // a longer settings file keeps its tail
  WriteFileBytes(name + ".cfg", bytes);
  std::vector<std::string> rows;
  SaveAfter(name, "", [] {
    programState.pageTo = 4;
    programState.pageTo = 1;
  }, nullptr, &rows);
  EXPECT_NE(rows[1], "  The default settings have been altered.");
  SettingsRecord r = SaveAfter(name, "y", [] { programState.beepOnError = 'n'; });
  EXPECT_EQ(r.beepOnError, 'n');
  auto after = ReadFileBytes(name + ".cfg");
  ASSERT_EQ(after.size(), 89u);
  EXPECT_EQ(after[88], 5);
}

// A restart reads the packed password back from the file, and the file never contains the plain
// password.
TEST(SettingsOnExit, ANewPasswordIsStoredPackedAndReadBack) {
  std::string name = MakeSet();
  SaveAfter(name, "y", [] { programState.password = PackPassword("kanji8ch"); });
  ScopedHeadless run(" ");
  SetProgramArguments({name});
  StartUp();
  EXPECT_TRUE(PasswordMatches("kanji8ch", programState.password));
  auto bytes = ReadFileBytes(name + ".cfg");
  std::string file(bytes.begin(), bytes.end());
  EXPECT_EQ(file.find("kanji8ch"), std::string::npos);
}

}  // namespace
