// The set-up editor: colour pairs, the two switches and the password, and
// the end-of-run question that its changes lead to.
#include <gtest/gtest.h>

#include "authoring/authoring.h"
#include "authoring/authoring_support.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "frontends/headless/snapshot.h"

namespace {

// The set-up editor is driven two ways: directly, with SetupEditor called under ScopedHeadless
// after programState has been preset, or through a whole session from RunSession on a fixture data
// set written to a fresh temporary directory. Keys are typed ahead as one string, and each screen
// is checked by index and row, with beeps counted as "tone 640" events. A change made in the
// editor leads to the save question at the end of the run, which is found as savePrompt on row 2;
// -1 from ScreenWithRow means the run counted nothing as altered.
const std::string savePrompt = "  The default settings have been altered.";

// Decodes only the first settingsRecordSize bytes of the saved .cfg file, so the copy expects the
// file to hold at least one whole settings record.
std::string StoredPasswordField(const std::string& name) {
  auto bytes = ReadFileBytes(name + ".cfg");
  SettingsRecordBytes record{};
  std::copy(bytes.begin(), bytes.begin() + settingsRecordSize, record.begin());
  return DecodeSettingsRecord(record).passwordField.Text();
}

// The two entries typed for one colour pair, whether the editor takes them, and the values it
// should then hold.
struct ColourCase {
  const char* label;
  std::string background;
  std::string colour;
  bool accepted;
  int16_t storedBackground;
  int16_t storedColour;
};

class SetupColourPair : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SetupColourPair, AcceptsTwoDifferentNumbersFrom0To15) {
  const ColourCase& c = GetParam();
  // Each case runs twice, once through option 1 for the graphic pair and once through 't' for the
  // text pair, each with its own headless front end and freshly preset state.
  for (char key : {'1', 't'}) {
    ScopedHeadless pc(std::string(1, key) + c.background + R"(\r)" + c.colour + R"(\rq)");
    ProgramState& s = programState;
    s.beepOnError = 'y';
    s.graphicBackground = 1;
    s.graphicColour = 15;
    s.textBackground = 1;
    s.textColour = 14;
    SetupEditor();
    // Reads back only the pair that the key chose, so the other pair's presets play no part.
    int16_t background = key == '1' ? s.graphicBackground : s.textBackground;
    int16_t colour = key == '1' ? s.graphicColour : s.textColour;
    if (c.accepted) {
      EXPECT_EQ(background, c.storedBackground) << key;
      EXPECT_EQ(colour, c.storedColour) << key;
      EXPECT_EQ(pc.Count("tone 640"), 0) << key;
    } else {
      // A refused pair leaves both values as preset (1 and 15, or 1 and 14) and beeps once.
      EXPECT_EQ(background, 1) << key;
      EXPECT_EQ(colour, key == '1' ? 15 : 14) << key;
      EXPECT_EQ(pc.Count("tone 640"), 1) << key;
    }
  }
}

// Equal numbers, values outside 0 to 15, empty entries, a trailing blank and letters are refused;
// a leading blank is accepted, and "$F" is read as hexadecimal 15.
INSTANTIATE_TEST_SUITE_P(
    Entries, SetupColourPair,
    ::testing::Values(ColourCase{"Equal", "7", "7", false, 0, 0}, ColourCase{"ZeroAndFifteen", "0", "15", true, 0, 15},
                      ColourCase{"Sixteen", "16", "3", false, 0, 0}, ColourCase{"SixteenSecond", "3", "16", false, 0, 0},
                      ColourCase{"Negative", "-1", "3", false, 0, 0}, ColourCase{"EmptyFirst", "", "3", false, 0, 0},
                      ColourCase{"EmptySecond", "3", "", false, 0, 0}, ColourCase{"TrailingBlank", "5 ", "3", false, 0, 0},
                      ColourCase{"LeadingBlank", " 5", "3", true, 5, 3}, ColourCase{"Hexadecimal", "$F", "3", true, 15, 3},
                      ColourCase{"BrightBackground", "12", "0", true, 12, 0}, ColourCase{"Letters", "ab", "3", false, 0, 0}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(SetupEditor, TextColoursActAtOnceAndABrightBackgroundIsKeptAsEntered) {
  ScopedHeadless pc(R"(t12\r0\rq)");
  ProgramState& s = programState;
  s.textBackground = 1;
  s.textColour = 14;
  SetupEditor();
  EXPECT_EQ(s.textBackground, 12);
  EXPECT_EQ(s.textColour, 0);
  // The console shows background 12 as 4 (red), and the screen was drawn in it.
  EXPECT_EQ(Screen().textAttribute, 0x40);
  // The cell at row 1, column 2 carries the same attribute, so the screen was redrawn in the new
  // colours and not only the attribute changed.
  EXPECT_EQ(Screen().cells[1][2].attribute, 0x40);
  auto rows = TextRows(Screen());
  EXPECT_EQ(rows[6], "  2)   Text-mode colours:              background: 12,  writing/drawing:  0");
}

TEST(SetupEditor, SwitchesToggleAndOtherKeysBeep) {
  // '3' from a value that is neither y nor n gives y, then n, then 'e' y again.
  ScopedHeadless pc(R"(33e4cECGTP5)" "\\r" "q");
  ProgramState& s = programState;
  s.beepOnError = 'x';
  s.convertToHiragana = 0;
  // The live and the stored password are both empty, so the final '5' and Return enter the same
  // empty password.
  s.password = PackPassword("");
  s.storedSettings.passwordField.Assign(s.password);
  SetupEditor();
  EXPECT_EQ(s.beepOnError, 'y');
  EXPECT_EQ(s.convertToHiragana, 'n');
  EXPECT_EQ(pc.Count("tone 640"), 5);  // E C G T P; '5' then Return is the empty password
  auto rows = TextRows(Screen());
  EXPECT_EQ(rows[8], "  3)   Enable beep on error:           y");
  EXPECT_EQ(rows[10], "  4)   Convert roomaji into hiragana:  n");
}

TEST(SetupEditor, ScreenShowsSettingsAndHidesThePassword) {
  std::string name = WriteDataSet(AuthoringSet("secret"), MakeTempDirectory());
  // Screens: 0 title, 1 menu, 2-8 gate, 9 authoring menu, 10 set-up.
  SessionResult r = RunSession(R"( 8secret\r1qq9)", {name});
  EXPECT_EQ(r.exitCode, 0);
  auto rows = r.Rows(10);
  std::vector<std::string> expected = {
      "",
      "  Choose one of the options by typing its first letter, or its number.",
      "  Do not press Return.",
      "",
      "  1)   Graphic-mode colours:           background:  1,  writing/drawing: 15",
      "",
      "  2)   Text-mode colours:              background:  1,  writing/drawing: 14",
      "",
      "  3)   Enable beep on error:           y",
      "",
      "  4)   Convert roomaji into hiragana:  y",
      "",
      "  5)   Password:                       ********",
      "",
      "  9)   Quit",
      "",
      "",
      "",
      "",
      "       Colour codes (for text background: 0 to 7 only):",
      "       0  Black     4  Red            8  DarkGray       12  LightRed",
      "       1  Blue      5  Magenta        9  LightBlue      13  LightMagenta",
      "       2  Green     6  Brown         10  LightGreen     14  Yellow",
      "       3  Cyan      7  LightGray     11  LightCyan      15  White",
      ""};
  EXPECT_EQ(rows, expected);
  // After drawing, the cursor is left at column 1 of row 17.
  EXPECT_EQ(r.screens[10].cursorColumn, 1);
  EXPECT_EQ(r.screens[10].cursorRow, 17);
}

TEST(SetupEditor, PasswordWithASpaceIsInForceAtOnceAndSavedWhole) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  // Set "ab cd"; "ab" is then refused and "ab cd" opens the gate in the same run.
  std::string keys = R"( 8\r15ab cd\rqq)" R"(8ab\rx)" R"(8ab cd\rq9y)";
  SessionResult r = RunSession(keys, {name});
  EXPECT_EQ(r.exitCode, 0);
  // The 25-character prompt and 14 blanks put the five '*' at column 40, one for each character of
  // "ab cd".
  int entry = ScreenWithRow(r, 17, std::string("  Enter the new password:") + std::string(14, ' ') + "*****");
  ASSERT_GE(entry, 0);
  // Once the entry is finished, the set-up screen shows eight '*' whatever the password's length.
  EXPECT_EQ(r.Rows(entry + 1)[12], "  5)   Password:                       ********");
  EXPECT_GE(ScreenWithRow(r, 5, "       That was not the password."), 0);
  EXPECT_GE(ScreenWithRow(r, 2, savePrompt), 0);
  std::string field = StoredPasswordField(name);
  EXPECT_TRUE(PasswordMatches("ab cd", field));
  EXPECT_FALSE(PasswordMatches("ab", field));
  // The saved field holds neither the password nor a prefix of it as plain text.
  for (const char* word : {"ab cd", "ab c"}) EXPECT_EQ(field.find(word), std::string::npos);

  // The next run knows the whole password and finds nothing altered.
  SessionResult next = RunSession(R"( 8ab cd\rq9)", {name});
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(next.Rows(8)[10], "  9)   Quit");
  EXPECT_EQ(ScreenWithRow(next, 2, savePrompt), -1);
}

TEST(SetupEditor, SamePasswordAgainIsNoChange) {
  std::string name = WriteDataSet(AuthoringSet("secret"), MakeTempDirectory());
  auto before = ReadFileBytes(name + ".cfg");
  // Entered again at once, and after a detour through another password.
  for (std::string keys : {R"( 8secret\r15secret\rqq9)", R"( 8secret\r15other\r5secret\rqq9)"}) {
    SessionResult r = RunSession(keys, {name});
    EXPECT_EQ(r.exitCode, 0) << keys;
    EXPECT_EQ(ScreenWithRow(r, 2, savePrompt), -1) << keys;
    // The settings file stays byte for byte as written, so nothing was saved.
    EXPECT_EQ(ReadFileBytes(name + ".cfg"), before) << keys;
  }
}

TEST(SetupEditor, ReturnAloneRemovesThePassword) {
  std::string name = WriteDataSet(AuthoringSet("secret"), MakeTempDirectory());
  SessionResult r = RunSession(R"( 8secret\r15\rqq9y)", {name});
  EXPECT_EQ(r.exitCode, 0);
  int question = ScreenWithRow(r, 2, savePrompt);
  ASSERT_GE(question, 0);
  // Three screens before the question is the set-up screen left after the empty entry, followed by
  // the authoring menu, then the main menu; its password row has no '*'.
  EXPECT_EQ(r.Rows(question - 3)[12], "  5)   Password:");
  EXPECT_FALSE(PasswordIsSet(StoredPasswordField(name)));
  // With the password removed, Return alone opens the gate, and screen 3 is the authoring menu.
  SessionResult next = RunSession(R"( 8\rq9)", {name});
  EXPECT_EQ(next.Rows(3)[10], "  9)   Quit");
}

}  // namespace
