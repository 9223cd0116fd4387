// The password gate and the authoring menu, driven from the main menu.
#include <gtest/gtest.h>

#include "authoring/authoring_support.h"

namespace {

const std::string gatePrompt = "  Enter the password, followed by Return.";

// Row 2 of the gate with this many '*' echoed at column 50.
std::string EchoRow(size_t stars) {
  std::string row = gatePrompt;
  if (stars == 0) return row;
  row.resize(49, ' ');
  return row + std::string(stars, '*');
}

void ExpectAuthoringMenu(const std::vector<std::string>& rows) {
  EXPECT_EQ(rows[1], "  Choose one of the options by typing its first letter, or its number.");
  EXPECT_EQ(rows[2], "  Do not press Return.");
  EXPECT_EQ(rows[4], "  1)   Change Set-up");
  EXPECT_EQ(rows[6], "  2)   Design a Symbol");
  EXPECT_EQ(rows[8], "  3)   Edit a Word in the Vocabulary");
  EXPECT_EQ(rows[10], "  9)   Quit");
}

TEST(PasswordGate, EmptyPasswordOpensOnReturnAndQuitGoesStraightToTheMainMenu) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  // Screens: 0 title, 1 main menu, 2 gate, 3 authoring menu, 4 main menu.
  SessionResult r = RunSession(R"( 8\rq9)", {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(2)[1], gatePrompt);
  ExpectAuthoringMenu(r.Rows(3));
  EXPECT_EQ(r.Rows(4)[4], "  1)   Reading Japanese");
  EXPECT_EQ(r.Count("tone 640"), 0);
  // Nothing was changed, so the run ends without the settings question.
  EXPECT_EQ(ScreenWithRow(r, 2, "  The default settings have been altered."), -1);
}

struct RefusedEntry {
  const char* label;
  std::string entry;
};

class PasswordGateRefuses : public ::testing::TestWithParam<RefusedEntry> {};

TEST_P(PasswordGateRefuses, BeepsShowsTheMessageAndReturnsAfterAnyKey) {
  std::string name = WriteDataSet(AuthoringSet("Sakura1"), MakeTempDirectory());
  const std::string& entry = GetParam().entry;
  SessionResult r = RunSession(" 8" + entry + R"(\rx9)", {name});
  EXPECT_EQ(r.exitCode, 0);
  int message = static_cast<int>(entry.size()) + 3;  // the wait for any key
  auto rows = r.Rows(message);
  EXPECT_EQ(rows[1], EchoRow(entry.size()));
  EXPECT_EQ(rows[4], "       That was not the password.");
  EXPECT_EQ(rows[5], "       Press any key to return to the main menu.");
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.Rows(message + 1)[4], "  1)   Reading Japanese");
  // The characters typed are never shown, only one '*' for each.
  if (!entry.empty()) {
    for (size_t i = 0; i + 1 < r.screens.size(); ++i)
      for (const std::string& row : r.Rows(static_cast<int>(i)))
        EXPECT_EQ(row.find(entry.substr(0, 3)), std::string::npos) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, PasswordGateRefuses,
                         ::testing::Values(RefusedEntry{"OtherCase", "sakura1"}, RefusedEntry{"Prefix", "Sakura"},
                                           RefusedEntry{"TrailingBlank", "Sakura1 "},
                                           RefusedEntry{"Empty", ""}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(PasswordGate, NinthCharacterIsRefusedAndTheFirstEightCount) {
  std::string name = WriteDataSet(AuthoringSet("abcdefgh"), MakeTempDirectory());
  // Screens 2 to 11: the gate waiting for a..h, i (refused) and Return.
  SessionResult r = RunSession(R"( 8abcdefghi\rq9)", {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(11)[1], EchoRow(8));
  EXPECT_EQ(r.Count("tone 640"), 1);
  ExpectAuthoringMenu(r.Rows(12));
}

TEST(AuthoringMenu, CapitalsAndReturnAreWrongKeys) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  SessionResult r = RunSession(R"( 8\rCDEQ\r9q)", {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Count("tone 640"), 5);
  for (int i = 3; i <= 8; ++i) ExpectAuthoringMenu(r.Rows(i));
  EXPECT_EQ(r.Rows(9)[4], "  1)   Reading Japanese");
}

}  // namespace
