#pragma once
// Key scripts: every character stands for its byte; \r \b \e \t \\ and \xHH
// are escapes, and \+ before a key makes it typed ahead (already waiting
// when the program next tests for a key).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptedKey {
  uint8_t key = 0;
  bool typedAhead = false;
};

// Nothing, with the reason in error, when the script is malformed.
std::optional<std::vector<ScriptedKey>> ParseKeyScript(std::string_view text, std::string& error);
