#pragma once
// The contract between the virtual PC and whatever shows it to a person (a
// window) or to a test (scripted keys and dumps). src/frontends/README.md
// describes each function; screens never see this interface.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sound_clock.h"

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The virtual screen changed. Must not block; may bring the display up to
  // date now or later (at most once per display refresh is enough).
  virtual void ScreenChanged() {}
  // Blocks until a key byte is there and returns it. The display must be up
  // to date before it blocks.
  virtual uint8_t WaitForKey() = 0;
  // A key byte that is already waiting, or nothing; never blocks.
  virtual std::optional<uint8_t> PollKey() = 0;
  virtual void StartTone(int hertz) = 0;
  virtual void StopTone() = 0;
  // Waits this many milliseconds (the display is up to date first).
  virtual void Sleep(int milliseconds) = 0;
  // Milliseconds since midnight, for the one seeding of the random numbers.
  virtual int64_t TimeOfDay() = 0;
  // The local date and time now. By default the system's clock and time
  // zone; a front end with a clock of its own (headless) gives that.
  virtual LocalTime Now();
  // The display switched between text and graphics mode.
  virtual void ModeChanged(bool /*graphics*/) {}
  // The program is ending with this exit status; message is empty on an
  // orderly end, else the line already written to standard error.
  virtual void ProgramEnding(int /*code*/, const std::string& /*message*/) {}
};

void SetFrontEnd(FrontEnd* frontEnd);
FrontEnd& CurrentFrontEnd();
