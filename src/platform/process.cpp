#include "platform/process.h"

#include <sys/statvfs.h>
#include <unistd.h>

namespace {
std::vector<std::string> programArguments;
std::optional<int64_t> freeMemoryOverride;
std::optional<int64_t> freeDiskOverride;
}  // namespace

void EndProgram(int code) { throw ProgramEnd{code, {}}; }

void SetProgramArguments(std::vector<std::string> arguments) { programArguments = std::move(arguments); }

std::string FirstArgument() { return programArguments.empty() ? std::string() : programArguments.front(); }

void SetFreeMemoryOverride(std::optional<int64_t> bytes) { freeMemoryOverride = bytes; }
void SetFreeDiskOverride(std::optional<int64_t> bytes) { freeDiskOverride = bytes; }

int64_t FreeMemory() {
  if (freeMemoryOverride) return *freeMemoryOverride;
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages < 0 || pageSize < 0) return 0;
  return static_cast<int64_t>(pages) * pageSize;
}

std::optional<int64_t> FreeDiskSpace(const std::string& path) {
  if (freeDiskOverride) return *freeDiskOverride;
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) {
    auto slash = path.find_last_of('/');
    std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (statvfs(directory.c_str(), &info) != 0) return std::nullopt;
  }
  return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}
