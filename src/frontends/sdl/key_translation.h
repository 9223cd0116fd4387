#pragma once
// What the keyboard of the window gives the program: characters typed (as
// Unicode text) become bytes of the PC character set, and keys without a
// character become 0 and their PC scan code. No SDL here: the SDL front end
// names each key it receives and these routines do the rest, so the whole
// table is tested without a window.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The keys whose meaning does not come from the text they type.
enum class KeyName {
  Other,
  Return,
  KeypadEnter,
  Backspace,
  Escape,
  Tab,
  Letter,  // a to z on the current layout; only Ctrl+letter is taken here
  Alt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod,
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;
};

struct PressedKey {
  KeyName name = KeyName::Other;
  char letter = 0;  // 'a' to 'z' when name is Letter
  KeyModifiers modifiers;
};

struct KeyBytes {
  std::vector<uint8_t> bytes;
  bool toggleFullScreen = false;  // Alt+Return
};

// Keeps what a PC keyboard keeps between key events: the decimal number typed
// on the keypad while Alt is held.
class KeyTranslator {
 public:
  // A key went down (or repeats while held).
  KeyBytes KeyDown(const PressedKey& key);
  // A key came up; releasing Alt gives the byte of the number typed with it.
  std::vector<uint8_t> KeyUp(KeyName name);
  // Text typed, as UTF-8; characters without a PC equivalent are dropped.
  std::vector<uint8_t> Text(std::string_view utf8, KeyModifiers modifiers);
  // The window lost the keyboard: a number being typed with Alt is dropped.
  void Reset();

 private:
  std::optional<int> altNumber;
  bool dropKeypadText = false;
};

// The PC scan code of a key that has no character, with the modifiers held;
// nothing for keys that type a character or that the PC does not know.
std::optional<uint8_t> ScanCode(KeyName name, KeyModifiers modifiers);
