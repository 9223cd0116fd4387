/*
 * Helpers for running the built program through the shell: run a command for its exit status,
 * quote text for the shell, find the binary and the optional trace checker from build-defined
 * directories, and read a whole file.
 */
#include "support/process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  // -1 covers both a failed system call and a child that was ended by a signal.
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  // A quote becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string TangochoBinary() { return std::string(TANGOCHO_BINARY_DIR) + "/tangocho"; }

std::string CheckTraceTool() {
  std::string path = std::string(TANGOCHO_SOURCE_DIR) + "/../shared/tools/check-trace";
  // Empty when the script or python3 is missing.
  if (!std::filesystem::exists(path) || RunCommand("command -v python3 >/dev/null 2>&1") != 0) return {};
  return path;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
