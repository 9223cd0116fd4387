/*
 * Forwards speaker, waits and time to the current front end, and draws random numbers from one
 * shared Mersenne Twister generator.
 */
#include "platform/sound_clock.h"

#include <random>

#include "platform/front_end.h"

namespace {
std::mt19937 generator;
std::optional<uint32_t> fixedSeed;
}  // namespace

void StartTone(int hertz) { CurrentFrontEnd().StartTone(hertz); }
void StopTone() { CurrentFrontEnd().StopTone(); }
void WaitMilliseconds(int milliseconds) { CurrentFrontEnd().Sleep(milliseconds); }

LocalTime LocalNow() { return CurrentFrontEnd().Now(); }

void SetFixedSeed(std::optional<uint32_t> seed) {
  fixedSeed = seed;
  // Reseeds at once; with no fixed seed, the generator starts from seed 0.
  generator.seed(seed.value_or(0));
}

void SeedRandomFromClock() {
  generator.seed(fixedSeed ? *fixedSeed : static_cast<uint32_t>(CurrentFrontEnd().TimeOfDay()));
}

int RandomBelow(int n) {
  if (n <= 0) return 0;
  // The remainder of the next 32-bit output, so n = 6 gives 0 to 5.
  return static_cast<int>(generator() % static_cast<uint32_t>(n));
}
