#pragma once
// The life of the process as the screens see it: the first argument, free
// memory and disk space, and the ways the program ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Thrown to end the program; it unwinds to the top of the run, where the exit
// status is taken. Nothing on that path saves anything.
struct ProgramEnd {
  int code = 0;
  std::string message;  // the line for standard error; empty on an orderly end
};

[[noreturn]] void EndProgram(int code);

void SetProgramArguments(std::vector<std::string> arguments);
// The data-set argument, or the empty text when there is none.
std::string FirstArgument();

// Overrides for tests of the memory and disk checks.
void SetFreeMemoryOverride(std::optional<int64_t> bytes);
void SetFreeDiskOverride(std::optional<int64_t> bytes);
int64_t FreeMemory();
// Free bytes on the file system that holds this path (its directory when the
// file does not exist yet); nothing when the query fails.
std::optional<int64_t> FreeDiskSpace(const std::string& path);
