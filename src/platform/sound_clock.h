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
