/*
 * Holds the one VirtualScreen the platform layer shares, and the current front end, which falls
 * back to the silent NoFrontEnd so callers need no null check.
 */
#include "platform/virtual_screen.h"

#include "platform/front_end.h"

#include <ctime>

namespace {

VirtualScreen screen;

// Without a front end set, the virtual PC runs silently and has no keys.
class NoFrontEnd final : public FrontEnd {
 public:
  // A fixed key, so that a wait for a key returns at once.
  uint8_t WaitForKey() override { return 27; }
  std::optional<uint8_t> PollKey() override { return std::nullopt; }
  void StartTone(int) override {}
  void StopTone() override {}
  void Sleep(int) override {}
  int64_t TimeOfDay() override { return 0; }
};

NoFrontEnd noFrontEnd;
FrontEnd* frontEnd = &noFrontEnd;

}  // namespace

const VirtualScreen& Screen() { return screen; }
VirtualScreen& MutableScreen() { return screen; }
void ResetScreen() { screen = VirtualScreen{}; }

uint32_t PaletteRgb(int code) {
  static const uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // Only the low four bits choose the colour, so code 17 gives the colour of code 1.
  return vga[code & 0x0F];
}

void SetFrontEnd(FrontEnd* fe) { frontEnd = fe != nullptr ? fe : &noFrontEnd; }
FrontEnd& CurrentFrontEnd() { return *frontEnd; }

LocalTime FrontEnd::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The tm_gmtoff of the local time gives the offset in force at that moment, daylight saving
  // included.
  localtime_r(&now, &local);
  return LocalTime{static_cast<int64_t>(now), static_cast<int32_t>(local.tm_gmtoff)};
}
