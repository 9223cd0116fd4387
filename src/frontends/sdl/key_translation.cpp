#include "frontends/sdl/key_translation.h"

#include "platform/cp437.h"

namespace {

struct ScanCodes {
  KeyName name;
  uint8_t plain, shift, ctrl, alt;  // 0: the PC gives nothing with that modifier
};

// The PC keyboard's scan codes for the keys without a character.
constexpr ScanCodes scanCodes[] = {
    {KeyName::F1, 0x3B, 0x54, 0x5E, 0x68},   {KeyName::F2, 0x3C, 0x55, 0x5F, 0x69},
    {KeyName::F3, 0x3D, 0x56, 0x60, 0x6A},   {KeyName::F4, 0x3E, 0x57, 0x61, 0x6B},
    {KeyName::F5, 0x3F, 0x58, 0x62, 0x6C},   {KeyName::F6, 0x40, 0x59, 0x63, 0x6D},
    {KeyName::F7, 0x41, 0x5A, 0x64, 0x6E},   {KeyName::F8, 0x42, 0x5B, 0x65, 0x6F},
    {KeyName::F9, 0x43, 0x5C, 0x66, 0x70},   {KeyName::F10, 0x44, 0x5D, 0x67, 0x71},
    {KeyName::F11, 0x85, 0x87, 0x89, 0x8B},  {KeyName::F12, 0x86, 0x88, 0x8A, 0x8C},
    {KeyName::Home, 0x47, 0x47, 0x77, 0x97}, {KeyName::Up, 0x48, 0x48, 0x8D, 0x98},
    {KeyName::PageUp, 0x49, 0x49, 0x84, 0x99}, {KeyName::Left, 0x4B, 0x4B, 0x73, 0x9B},
    {KeyName::Right, 0x4D, 0x4D, 0x74, 0x9D}, {KeyName::End, 0x4F, 0x4F, 0x75, 0x9F},
    {KeyName::Down, 0x50, 0x50, 0x91, 0xA0}, {KeyName::PageDown, 0x51, 0x51, 0x76, 0xA1},
    {KeyName::Insert, 0x52, 0x52, 0x92, 0xA2}, {KeyName::Delete, 0x53, 0x53, 0x93, 0xA3},
};

// The keypad without Num Lock: the cursor keys printed on it.
std::optional<KeyName> KeypadCursorKey(KeyName name) {
  switch (name) {
    case KeyName::Keypad7: return KeyName::Home;
    case KeyName::Keypad8: return KeyName::Up;
    case KeyName::Keypad9: return KeyName::PageUp;
    case KeyName::Keypad4: return KeyName::Left;
    case KeyName::Keypad6: return KeyName::Right;
    case KeyName::Keypad1: return KeyName::End;
    case KeyName::Keypad2: return KeyName::Down;
    case KeyName::Keypad3: return KeyName::PageDown;
    case KeyName::Keypad0: return KeyName::Insert;
    case KeyName::KeypadPeriod: return KeyName::Delete;
    default: return std::nullopt;
  }
}

std::optional<int> KeypadDigit(KeyName name) {
  if (name >= KeyName::Keypad0 && name <= KeyName::Keypad9)
    return static_cast<int>(name) - static_cast<int>(KeyName::Keypad0);
  return std::nullopt;
}

}  // namespace

std::optional<uint8_t> ScanCode(KeyName name, KeyModifiers modifiers) {
  for (const ScanCodes& codes : scanCodes) {
    if (codes.name != name) continue;
    // The PC looks at Alt first, then Ctrl, then Shift.
    uint8_t code = modifiers.alt ? codes.alt : modifiers.ctrl ? codes.ctrl : modifiers.shift ? codes.shift : codes.plain;
    if (code == 0) return std::nullopt;
    return code;
  }
  return std::nullopt;
}

KeyBytes KeyTranslator::KeyDown(const PressedKey& key) {
  dropKeypadText = false;
  const KeyModifiers& m = key.modifiers;
  KeyBytes result;
  switch (key.name) {
    case KeyName::Return:
    case KeyName::KeypadEnter:
      if (m.alt) {
        result.toggleFullScreen = true;
      } else {
        result.bytes = {13};
      }
      return result;
    case KeyName::Backspace:
      result.bytes = {8};
      return result;
    case KeyName::Escape:
      result.bytes = {27};
      return result;
    case KeyName::Tab:
      result.bytes = m.shift ? std::vector<uint8_t>{0, 0x0F} : std::vector<uint8_t>{9};
      return result;
    case KeyName::Letter:
      // Ctrl+letter is a control code; the letter itself comes as text.
      if (m.ctrl && !m.alt && key.letter >= 'a' && key.letter <= 'z')
        result.bytes = {static_cast<uint8_t>(key.letter - 'a' + 1)};
      return result;
    default:
      break;
  }
  if (auto digit = KeypadDigit(key.name); digit && m.alt) {
    // Alt and a decimal number on the keypad: the byte comes when Alt is
    // released, and the digits themselves are not typed.
    altNumber = (altNumber.value_or(0) * 10 + *digit) & 0xFF;
    dropKeypadText = true;
    return result;
  }
  KeyName name = key.name;
  if (auto cursorKey = KeypadCursorKey(name)) {
    // Num Lock on (or Shift with it off) types the digit as text instead.
    if (m.numLock != m.shift) return result;
    name = *cursorKey;
  }
  if (auto code = ScanCode(name, m)) result.bytes = {0, *code};
  return result;
}

std::vector<uint8_t> KeyTranslator::KeyUp(KeyName name) {
  dropKeypadText = false;
  if (name != KeyName::Alt || !altNumber) return {};
  int number = *altNumber;
  altNumber.reset();
  // Like the PC, a number that comes to 0 gives no key.
  if (number == 0) return {};
  return {static_cast<uint8_t>(number)};
}

std::vector<uint8_t> KeyTranslator::Text(std::string_view utf8, KeyModifiers modifiers) {
  if (dropKeypadText) {
    dropKeypadText = false;
    if (utf8.size() == 1 && utf8[0] >= '0' && utf8[0] <= '9') return {};
  }
  // Ctrl with a key types its control code, never text; Ctrl+Alt is AltGr on
  // some systems and types text.
  if (modifiers.ctrl && !modifiers.alt) return {};
  std::vector<uint8_t> bytes;
  for (char32_t c : Utf8CodePoints(utf8)) {
    auto byte = UnicodeToCp437(c);
    // The symbols at the control positions of the character set are not
    // typed: as bytes they would be Return, Esc or Backspace. A malformed
    // sequence (U+FFFD) types nothing.
    if (byte && *byte >= 0x20) bytes.push_back(*byte);
  }
  return bytes;
}

void KeyTranslator::Reset() {
  altNumber.reset();
  dropKeypadText = false;
}
