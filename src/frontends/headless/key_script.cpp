/*
 * Turns a key script into keys, one per plain character or escape, each marked typed ahead when a
 * \+ came just before it. ParseKeyScript walks the text once and carries a pending \+ in a flag
 * until the next key takes it; HexValue serves the \x escape. A malformed script stops the parse
 * with a message in error.
 */
#include "frontends/headless/key_script.h"

namespace {
// Returns -1 for a character that is not a hexadecimal digit, which the \x case treats as an
// error.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::vector<ScriptedKey>> ParseKeyScript(std::string_view text, std::string& error) {
  std::vector<ScriptedKey> keys;
  bool ahead = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      keys.push_back({static_cast<uint8_t>(c), ahead});
      ahead = false;
      continue;
    }
    if (++i >= text.size()) {
      error = "the key script ends with a lone backslash";
      return std::nullopt;
    }
    uint8_t key = 0;
    switch (text[i]) {
      case 'r': key = 13; break;
      case 'b': key = 8; break;
      case 'e': key = 27; break;
      case 't': key = 9; break;
      case '\\': key = '\\'; break;
      case '+':
        ahead = true;
        // This skips the push below, so the flag stays set for the following key: "\+\+a" still
        // gives a single typed-ahead a.
        continue;
      case 'x': {
        int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x in the key script needs two hexadecimal digits";
          return std::nullopt;
        }
        // For example, "\x1B" gives 1 * 16 + 11 = 27, which is Esc; i += 2 then steps over both
        // digits.
        key = static_cast<uint8_t>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + text[i] + " in the key script";
        return std::nullopt;
    }
    keys.push_back({key, ahead});
    ahead = false;
  }
  if (ahead) {
    error = "\\+ at the end of the key script has no key after it";
    return std::nullopt;
  }
  return keys;
}
