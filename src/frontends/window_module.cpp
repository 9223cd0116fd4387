#include "frontends/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include "frontends/sdl/sdl_module.h"

#ifndef TANGOCHO_BIN_TO_MODULE
#define TANGOCHO_BIN_TO_MODULE "../lib/tangocho"
#endif

namespace {

// The directory of the running program, with a final "/"; empty when the
// system cannot say (the module is then looked for by the loader's search).
std::string ProgramDirectory() {
  std::string path(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

// Where the module is: beside a built program, or in the private library
// folder of an installed one.
std::string ModulePath() {
  const std::string directory = ProgramDirectory();
  const std::string beside = directory + windowModuleFile;
  if (directory.empty() || ::access(beside.c_str(), F_OK) == 0) return beside;
  const std::string installed = directory + TANGOCHO_BIN_TO_MODULE "/" + windowModuleFile;
  return ::access(installed.c_str(), F_OK) == 0 ? installed : beside;
}

}  // namespace

std::unique_ptr<FrontEnd> OpenWindowFrontEnd(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                             std::string& error) {
  const std::string module = ModulePath();
  // Every symbol bound now, so that a module that does not fit the program
  // fails here with a reason and not in the middle of a run.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    error = ::access(module.c_str(), F_OK) != 0
                ? "cannot open a window: its module " + module + " is missing"
                : "cannot open a window: its module does not load: " + std::string(why ? why : module);
    return nullptr;
  }
  auto open = reinterpret_cast<OpenWindowEntry>(::dlsym(handle, windowModuleEntry));
  if (open == nullptr) {
    error = "cannot open a window: its module " + module + " has no " + windowModuleEntry;
    return nullptr;
  }
  return std::unique_ptr<FrontEnd>(open(scale, fullscreen, arguments, error));
}
