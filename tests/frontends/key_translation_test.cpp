// The window's keyboard without a window: text to PC characters, the keys
// without a character to scan codes, control codes, and Alt with a number
// typed on the keypad.
#include "frontends/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

KeyModifiers With(const std::string& held) {
  KeyModifiers m;
  m.shift = held.find('s') != std::string::npos;
  m.ctrl = held.find('c') != std::string::npos;
  m.alt = held.find('a') != std::string::npos;
  m.numLock = held.find('n') != std::string::npos;
  return m;
}

Bytes Down(KeyTranslator& t, KeyName name, const std::string& held = "", char letter = 0) {
  return t.KeyDown(PressedKey{name, letter, With(held)}).bytes;
}

TEST(KeyTranslation, TextBecomesCodePage437AndCharactersWithoutOneAreDropped) {
  struct Case {
    const char* utf8;
    Bytes bytes;
  };
  const Case cases[] = {
      {"a", {0x61}},
      {"Z~ ", {0x5A, 0x7E, 0x20}},
      {"\xC3\xA9", {0x82}},                        // é
      {"\xC3\xBC\xC3\x9F", {0x81, 0xE1}},          // ü ß
      {"\xC2\xA3\xC2\xBD", {0x9C, 0xAB}},          // £ ½
      {"\xE2\x96\x91\xCF\x80", {0xB0, 0xE3}},      // ░ π
      {"\xE2\x8C\x82", {0x7F}},                    // ⌂
      {"a\xE2\x82\xAC" "b", {0x61, 0x62}},         // € has no place in the set
      {"\xE6\x97\xA5", {}},                        // 日
      {"\xF0\x9F\x98\x80!", {0x21}},               // an emoji, then !
      {"\xE2\x99\xAA\xE2\x86\x90\xE2\x98\xBA", {}},  // ♪ ← ☺ sit at 13, 27 and 1: never typed
      {"\xC3(x", {0x28, 0x78}},                    // a broken sequence is skipped
      {"\xE2\x82", {}},                            // cut short
  };
  for (const Case& c : cases) {
    KeyTranslator t;
    EXPECT_EQ(t.Text(c.utf8, {}), c.bytes) << c.utf8;
  }
}

TEST(KeyTranslation, ControlKeysAndCtrlLetters) {
  KeyTranslator t;
  EXPECT_EQ(Down(t, KeyName::Return), Bytes{13});
  EXPECT_EQ(Down(t, KeyName::KeypadEnter), Bytes{13});
  EXPECT_EQ(Down(t, KeyName::Backspace), Bytes{8});
  EXPECT_EQ(Down(t, KeyName::Escape), Bytes{27});
  EXPECT_EQ(Down(t, KeyName::Tab), Bytes{9});
  EXPECT_EQ(Down(t, KeyName::Tab, "s"), (Bytes{0, 0x0F}));
  EXPECT_EQ(Down(t, KeyName::Letter, "c", 'a'), Bytes{1});
  EXPECT_EQ(Down(t, KeyName::Letter, "cs", 'z'), Bytes{26});
  EXPECT_EQ(Down(t, KeyName::Letter, "c", 'q'), Bytes{17});
  // A letter alone, or with AltGr (Ctrl+Alt), comes as text instead.
  EXPECT_EQ(Down(t, KeyName::Letter, "", 'a'), Bytes{});
  EXPECT_EQ(Down(t, KeyName::Letter, "ca", 'q'), Bytes{});
  EXPECT_EQ(Down(t, KeyName::Other, "c"), Bytes{});
  // The text that Ctrl+letter may also bring is not typed a second time.
  EXPECT_EQ(t.Text("a", With("c")), Bytes{});
  EXPECT_EQ(t.Text("@", With("ca")), Bytes{0x40});
}

TEST(KeyTranslation, KeysWithoutACharacterGiveZeroAndTheirScanCode) {
  struct Case {
    KeyName name;
    const char* held;
    uint8_t scanCode;
  };
  const Case cases[] = {
      {KeyName::F1, "", 0x3B},      {KeyName::F10, "", 0x44},     {KeyName::F5, "s", 0x58},
      {KeyName::F1, "c", 0x5E},     {KeyName::F10, "a", 0x71},    {KeyName::F11, "", 0x85},
      {KeyName::F12, "", 0x86},     {KeyName::Up, "", 0x48},      {KeyName::Down, "", 0x50},
      {KeyName::Left, "", 0x4B},    {KeyName::Right, "", 0x4D},   {KeyName::Home, "", 0x47},
      {KeyName::End, "", 0x4F},     {KeyName::PageUp, "", 0x49},  {KeyName::PageDown, "", 0x51},
      {KeyName::Insert, "", 0x52},  {KeyName::Delete, "", 0x53},  {KeyName::Home, "s", 0x47},
      {KeyName::Left, "c", 0x73},   {KeyName::Right, "c", 0x74},  {KeyName::PageUp, "c", 0x84},
      {KeyName::PageDown, "c", 0x76},
      // The keypad without Num Lock, or with Shift and Num Lock, is the cursor keys.
      {KeyName::Keypad8, "", 0x48}, {KeyName::Keypad2, "", 0x50}, {KeyName::Keypad7, "", 0x47},
      {KeyName::Keypad3, "", 0x51}, {KeyName::Keypad0, "", 0x52}, {KeyName::KeypadPeriod, "", 0x53},
      {KeyName::Keypad4, "sn", 0x4B},
  };
  for (const Case& c : cases) {
    KeyTranslator t;
    EXPECT_EQ(Down(t, c.name, c.held), (Bytes{0, c.scanCode}))
        << "key " << static_cast<int>(c.name) << " with '" << c.held << "'";
  }
  KeyTranslator t;
  // With Num Lock the keypad types its digits as text; its 5 has no cursor key.
  EXPECT_EQ(Down(t, KeyName::Keypad8, "n"), Bytes{});
  EXPECT_EQ(t.Text("8", With("n")), Bytes{'8'});
  EXPECT_EQ(Down(t, KeyName::Keypad5), Bytes{});
  EXPECT_EQ(Down(t, KeyName::Alt, "a"), Bytes{});
  EXPECT_EQ(t.KeyUp(KeyName::Alt), Bytes{});
}

TEST(KeyTranslation, AltWithKeypadDigitsGivesThatByteWhenAltIsReleased) {
  struct Case {
    std::vector<KeyName> digits;
    Bytes bytes;
  };
  using K = KeyName;
  const Case cases[] = {
      {{K::Keypad2, K::Keypad7}, {27}},
      {{K::Keypad1, K::Keypad3, K::Keypad0}, {130}},
      {{K::Keypad0, K::Keypad0, K::Keypad7}, {7}},
      {{K::Keypad3, K::Keypad0, K::Keypad0}, {44}},  // counted in a byte, as the PC does
      {{K::Keypad2, K::Keypad5, K::Keypad6}, {}},    // comes to 0: no key
      {{K::Keypad0}, {}},
  };
  for (const Case& c : cases) {
    for (const char* held : {"a", "an"}) {
      KeyTranslator t;
      EXPECT_EQ(Down(t, K::Alt, held), Bytes{});
      for (KeyName digit : c.digits) {
        EXPECT_EQ(Down(t, digit, held), Bytes{});
        // With Num Lock the digit's own text follows; it is not typed.
        if (std::string(held) == "an") {
          EXPECT_EQ(t.Text(std::to_string(static_cast<int>(digit) - static_cast<int>(K::Keypad0)), With(held)),
                    Bytes{});
        }
        EXPECT_EQ(t.KeyUp(digit), Bytes{});
      }
      EXPECT_EQ(t.KeyUp(K::Alt), c.bytes) << c.digits.size() << " digits, held " << held;
      // The number is used up: Alt alone gives nothing afterwards.
      EXPECT_EQ(Down(t, K::Alt, held), Bytes{});
      EXPECT_EQ(t.KeyUp(K::Alt), Bytes{});
    }
  }
}

TEST(KeyTranslation, AltNumberIsDroppedWhenTheWindowLosesTheKeyboardAndOnlyKeypadTextIsSwallowed) {
  KeyTranslator t;
  Down(t, KeyName::Keypad6, "a");
  t.Reset();
  EXPECT_EQ(t.KeyUp(KeyName::Alt), Bytes{});
  // A digit typed on the keypad without Num Lock brings no text; the next
  // text typed is kept.
  Down(t, KeyName::Keypad6, "a");
  t.KeyUp(KeyName::Keypad6);
  EXPECT_EQ(t.Text("7", With("a")), Bytes{'7'});
  Down(t, KeyName::Keypad6, "a");
  EXPECT_EQ(t.KeyUp(KeyName::Alt), Bytes{'B'});
}

TEST(KeyTranslation, AltReturnTogglesFullScreenAndTypesNothing) {
  KeyTranslator t;
  KeyBytes plain = t.KeyDown(PressedKey{KeyName::Return, 0, {}});
  EXPECT_FALSE(plain.toggleFullScreen);
  KeyBytes alt = t.KeyDown(PressedKey{KeyName::Return, 0, With("a")});
  EXPECT_TRUE(alt.toggleFullScreen);
  EXPECT_TRUE(alt.bytes.empty());
}

}  // namespace
