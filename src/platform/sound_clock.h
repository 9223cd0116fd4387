#pragma once
// Speaker, waits and the random numbers of the virtual PC.
#include <cstdint>
#include <optional>

void StartTone(int hertz);
void StopTone();
void WaitMilliseconds(int milliseconds);
// Seeds from the time of day, unless a fixed seed was chosen for the run.
void SeedRandomFromClock();
void SetFixedSeed(std::optional<uint32_t> seed);
// A whole number from 0 to n - 1; 0 when n is 0 or less.
int RandomBelow(int n);

// A moment of the learner's local time: seconds since 1970-01-01 UTC and the
// local offset from UTC at that moment.
struct LocalTime {
  int64_t unixSeconds = 0;
  int32_t utcOffsetSeconds = 0;
};
// The front end's local date and time now.
LocalTime LocalNow();
