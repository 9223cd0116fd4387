#pragma once
// A front end that passes everything on to another: tests derive from it and
// override only what they watch or change.
#include "platform/front_end.h"

class ForwardingFrontEnd : public FrontEnd {
 public:
  explicit ForwardingFrontEnd(FrontEnd& wrapped) : inner(wrapped) {}
  void ScreenChanged() override { inner.ScreenChanged(); }
  uint8_t WaitForKey() override { return inner.WaitForKey(); }
  std::optional<uint8_t> PollKey() override { return inner.PollKey(); }
  void StartTone(int hertz) override { inner.StartTone(hertz); }
  void StopTone() override { inner.StopTone(); }
  void Sleep(int milliseconds) override { inner.Sleep(milliseconds); }
  int64_t TimeOfDay() override { return inner.TimeOfDay(); }
  LocalTime Now() override { return inner.Now(); }
  void ModeChanged(bool graphics) override { inner.ModeChanged(graphics); }
  void ProgramEnding(int code, const std::string& message) override { inner.ProgramEnding(code, message); }

 protected:
  FrontEnd& inner;
};
