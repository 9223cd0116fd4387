#pragma once
// Runs the whole program in-process on the headless front end with a key
// script, the way a person would drive it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/virtual_screen.h"

class FrontEnd;

struct SessionOptions {
  std::string traceDirectory;
  std::optional<uint32_t> seed = 1;
  std::optional<int64_t> freeMemory = 1 << 20;
  std::optional<int64_t> freeDisk;
  bool keepScreens = true;  // a copy of the screen at every wait for a key
  int64_t failOperation = 0;  // this file operation of the run fails (0: none)
  int failErrno = 0;
  std::string now;  // start of the virtual clock, "YYYY-MM-DDTHH:MM" local (empty: the real time)
  // A front end around the headless one that watches or changes the run
  // (it lives in the test, which reads it afterwards); none by default.
  std::function<FrontEnd&(FrontEnd& headless)> wrap;
};

struct SessionResult {
  int exitCode = 0;
  std::vector<std::string> events;
  std::vector<VirtualScreen> screens;  // at each wait for a key, then the final screen
  int64_t fileOperations = 0;          // checked file operations of the run
  const VirtualScreen& Final() const { return screens.back(); }
  // The text rows (1 to 25 at index 0 to 24) of screen i (-1: the final one).
  std::vector<std::string> Rows(int i = -1) const;
  // The number of events equal to this one.
  int Count(const std::string& event) const;
};

SessionResult RunSession(const std::string& keys, const std::vector<std::string>& arguments,
                         const SessionOptions& options = {});

class HeadlessFrontEnd;

// A headless front end with a key script for tests that call one routine
// directly; the program state and the virtual PC start afresh.
class ScopedHeadless {
 public:
  explicit ScopedHeadless(const std::string& keys);
  ~ScopedHeadless();
  ScopedHeadless(const ScopedHeadless&) = delete;
  ScopedHeadless& operator=(const ScopedHeadless&) = delete;
  HeadlessFrontEnd& FrontEnd() { return *frontEnd; }
  int Count(const std::string& event) const;

 private:
  HeadlessFrontEnd* frontEnd;
};
