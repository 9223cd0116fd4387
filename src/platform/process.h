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

// The installed program's read-only data directory (share/tangocho beside
// the bin directory the executable runs from), or the empty text when the
// executable runs from the build tree or its data directory is not there.
std::string InstalledDataDirectory();
// The learner's own folder for their data: $XDG_DATA_HOME/tangocho, or
// ~/.local/share/tangocho when that is unset or not an absolute path.
std::string LearnerDataDirectory();

// Overrides for tests of the memory and disk checks.
void SetFreeMemoryOverride(std::optional<int64_t> bytes);
void SetFreeDiskOverride(std::optional<int64_t> bytes);
int64_t FreeMemory();
// Free bytes on the file system that holds this path (its directory when the
// file does not exist yet); nothing when the query fails.
std::optional<int64_t> FreeDiskSpace(const std::string& path);
