#pragma once
// The headless front end: keys from a script or standard input, a virtual
// clock that runs every wait in no real time, and an optional trace
// directory of snapshots and events for tests and automation.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"
#include "platform/front_end.h"
#include "platform/virtual_screen.h"

struct HeadlessOptions {
  std::optional<std::vector<ScriptedKey>> keys;  // nothing: keys come from standard input
  std::string traceDirectory;                    // empty: no trace
  bool keepScreens = false;  // keep a copy of the screen at every wait for a key (tests)
  // The start of the virtual clock that Now() tells, in seconds since
  // 1970-01-01 UTC; nothing: Now() tells the real time.
  std::optional<int64_t> startSeconds;
};

// Reads a local date and time "YYYY-MM-DDTHH:MM" (the system's time zone)
// as seconds since 1970-01-01 UTC; nothing when the text is not one.
std::optional<int64_t> ParseLocalMinute(const std::string& text);

// How long the virtual clock runs on for each key the program waits for:
// about a person's pace, so that answer times come out plausible.
constexpr int64_t virtualMillisecondsPerKey = 1000;

class HeadlessFrontEnd final : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(HeadlessOptions options);
  uint8_t WaitForKey() override;
  std::optional<uint8_t> PollKey() override;
  void StartTone(int hertz) override;
  void StopTone() override;
  void Sleep(int milliseconds) override;
  int64_t TimeOfDay() override;
  // With a start time: the start plus the waits and keys so far.
  LocalTime Now() override;
  void ModeChanged(bool graphics) override;
  void ProgramEnding(int code, const std::string& message) override;

  // The events so far, one per line as in events.log.
  const std::vector<std::string>& Events() const { return events; }
  // The time that the waits took, in milliseconds.
  int64_t VirtualMilliseconds() const { return clock; }
  bool ToneSounding() const { return toneOn; }
  size_t KeysLeft() const;
  // The screens at each wait for a key, when keepScreens is set.
  const std::vector<VirtualScreen>& Screens() const { return screens; }

 private:
  void Log(const std::string& event);
  void WriteSnapshot(const std::string& stem);
  uint8_t Deliver(uint8_t key);

  HeadlessOptions options;
  size_t nextKey = 0;
  int snapshotNumber = 0;
  int64_t clock = 0;
  int64_t keysWaitedFor = 0;
  bool toneOn = false;
  std::vector<std::string> events;
  std::ofstream eventLog;
  std::vector<VirtualScreen> screens;
};
