// The main-menu keys of the drills, the practice screens and the try-out.
#include <gtest/gtest.h>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

// One main-menu key, whether its screen is in graphics mode, and the first text expected on that
// screen.
struct MenuKey {
  char key;
  bool graphics;
  std::string first;  // the text at (20, 20), or the second text row
};

// Both the number and the letter of each drill and source screen lead to the same screen; 'x'
// leads to the try-out.
TEST(MainMenu, KeysOfThePracticeScreens) {
  const MenuKey keys[] = {
      {'1', true, "Type in roomaji the reading of the following Japanese word or expression"},
      {'r', true, "Type in roomaji the reading of the following Japanese word or expression"},
      {'2', true, "Give the English equivalent of the following word or expression from the"},
      {'j', true, "Give the English equivalent of the following word or expression from the"},
      {'3', true, "Give the Japanese equivalent of the following word or expression from the"},
      {'e', true, "Give the Japanese equivalent of the following word or expression from the"},
      {'4', false, "  The program arranges words and expressions in pages of 20 lines each, and the"},
      {'c', false, "  The program arranges words and expressions in pages of 20 lines each, and the"},
      {'5', false, "  The program can be set to record the words and expressions  whose reading or"},
      {'m', false, "  The program can be set to record the words and expressions  whose reading or"},
      {'x', true, "[ Undocumented Feature 1 ]"},
  };
  std::string name = WriteDataSet(SameWordSet(Taberu(), 'n'), MakeTempDirectory());
  for (const MenuKey& m : keys) {
    // The keys that leave each screen back to the main menu. A graphics drill takes Return as an
    // empty answer, then "q", then a space to leave the report. The try-out takes Return and "q",
    // and a text screen takes "9". The final "9" then quits, which the exit code 0 checks.
    std::string quit = m.key == 'x' ? "\rq" : m.graphics ? "\rq " : "9";
    SessionResult r = RunSession(std::string(" ") + m.key + quit + "9", {name});
    EXPECT_EQ(r.exitCode, 0) << m.key;
    // Screen 2 is the one waiting for the third key, that is, the screen the menu key just opened.
    const VirtualScreen& s = r.screens[2];
    ASSERT_EQ(s.graphicsMode, m.graphics) << m.key;
    if (m.graphics) {
      EXPECT_EQ(TextsAt(s, 20, 20), std::vector<std::string>{m.first}) << m.key;
    } else {
      EXPECT_EQ(r.Rows(2)[1], m.first) << m.key;
    }
  }
}

}  // namespace
