/*
 * Holds the program's arguments and the test overrides for free memory and disk in file-level
 * state, which the queries read before asking the system. EndProgram ends a run by throwing
 * ProgramEnd, not by exiting. The data directories come from the executable's own path and from
 * the environment.
 */
#include "platform/process.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
std::vector<std::string> programArguments;
std::optional<int64_t> freeMemoryOverride;
std::optional<int64_t> freeDiskOverride;
}  // namespace

void EndProgram(int code) { throw ProgramEnd{code, {}}; }

void SetProgramArguments(std::vector<std::string> arguments) { programArguments = std::move(arguments); }

std::string FirstArgument() { return programArguments.empty() ? std::string() : programArguments.front(); }

std::string InstalledDataDirectory() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // Built, not installed: the build tree keeps today's search for the data set.
  fs::path build = fs::weakly_canonical(TANGOCHO_BUILD_DIR, error);
  if (!error) {
    // If the whole build path is a prefix of the executable's path, the program runs from the
    // build tree; a build path that cannot be resolved skips this check.
    auto [b, e] = std::mismatch(build.begin(), build.end(), executable.begin(), executable.end());
    if (b == build.end()) return {};
  }
  // The layout is relative, so that a tree installed under DESTDIR or moved
  // to another prefix finds its data as well.
  fs::path data = executable.parent_path() / TANGOCHO_BIN_TO_DATA;
  if (!fs::is_directory(data, error)) return {};
  return fs::weakly_canonical(data, error).string();
}

std::string LearnerDataDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative or empty one falls through to the home
  // directory.
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/tangocho";
  std::string home;
  // HOME comes first, then the user's password entry; with neither, home stays empty and the
  // result starts at /.local.
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != 0) {
    home = h;
  } else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    home = entry->pw_dir;
  }
  return home + "/.local/share/tangocho";
}

void SetFreeMemoryOverride(std::optional<int64_t> bytes) { freeMemoryOverride = bytes; }
void SetFreeDiskOverride(std::optional<int64_t> bytes) { freeDiskOverride = bytes; }

int64_t FreeMemory() {
  if (freeMemoryOverride) return *freeMemoryOverride;
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure, which counts as no free memory.
  if (pages < 0 || pageSize < 0) return 0;
  return static_cast<int64_t>(pages) * pageSize;
}

std::optional<int64_t> FreeDiskSpace(const std::string& path) {
  if (freeDiskOverride) return *freeDiskOverride;
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) {
    auto slash = path.find_last_of('/');
    // "/data/w.dat" gives "/data", "/w.dat" gives "/", and a bare "w.dat" gives ".".
    std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (statvfs(directory.c_str(), &info) != 0) return std::nullopt;
  }
  // The blocks free to unprivileged users, times the fragment size statvfs counts them in.
  return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}
