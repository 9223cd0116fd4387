/*
 * Drives the program in-process. RunSession parses the key script, installs a HeadlessFrontEnd and
 * the overrides from SessionOptions, runs RunTangocho, then collects the exit code, file-operation
 * count, screens and events before resetting the platform. ScopedHeadless does the same setup for
 * the span of a test and also resets program state, so a single routine can be called directly.
 */
#include "support/session.h"

#include <algorithm>
#include <stdexcept>

#include "control/run.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/snapshot.h"
#include "common/program_state.h"
#include "platform/platform.h"

std::vector<std::string> SessionResult::Rows(int i) const {
  // Any negative index picks the final screen; other indices are bounds-checked by at.
  const VirtualScreen& s = i < 0 ? screens.back() : screens.at(static_cast<size_t>(i));
  return TextRows(s);
}

int SessionResult::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

SessionResult RunSession(const std::string& keys, const std::vector<std::string>& arguments,
                         const SessionOptions& options) {
  HeadlessOptions headless;
  std::string error;
  headless.keys = ParseKeyScript(keys, error);
  // A bad script throws before any platform state is touched.
  if (!headless.keys) throw std::invalid_argument(error);
  headless.traceDirectory = options.traceDirectory;
  headless.keepScreens = options.keepScreens;
  if (!options.now.empty()) {
    headless.startSeconds = ParseLocalMinute(options.now);
    if (!headless.startSeconds) throw std::invalid_argument("not a local time: " + options.now);
  }
  HeadlessFrontEnd frontEnd(std::move(headless));
  // The reset comes before the front end and overrides are installed, so nothing carries over from
  // an earlier run.
  ResetPlatform();
  // With wrap set, the program talks to the test's wrapper, while the headless front end still
  // records screens and events.
  SetFrontEnd(options.wrap ? &options.wrap(frontEnd) : &frontEnd);
  SetFixedSeed(options.seed);
  SetFreeMemoryOverride(options.freeMemory);
  SetFreeDiskOverride(options.freeDisk);
  InjectFileFailure(options.failOperation, options.failErrno);
  SessionResult result;
  result.exitCode = RunTangocho(arguments);
  result.fileOperations = FileOperationCount();
  result.screens = frontEnd.Screens();
  // The final screen goes after the ones kept at each key wait, so Final() returns it.
  result.screens.push_back(Screen());
  result.events = frontEnd.Events();
  SetFrontEnd(nullptr);
  ResetPlatform();
  return result;
}

ScopedHeadless::ScopedHeadless(const std::string& keys) {
  HeadlessOptions headless;
  std::string error;
  headless.keys = ParseKeyScript(keys, error);
  if (!headless.keys) throw std::invalid_argument(error);
  // Owned here and deleted in the destructor.
  frontEnd = new HeadlessFrontEnd(std::move(headless));
  ResetPlatform();
  ResetProgramState();
  SetFrontEnd(frontEnd);
  SetFixedSeed(1);
}

ScopedHeadless::~ScopedHeadless() {
  // The front end is uninstalled before it is deleted, so no platform call reaches freed memory.
  SetFrontEnd(nullptr);
  ResetPlatform();
  ResetProgramState();
  delete frontEnd;
}

int ScopedHeadless::Count(const std::string& event) const {
  const auto& events = frontEnd->Events();
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}
