#pragma once
// The PC speaker's sound: a square wave, made in pieces that join without a
// click. No SDL here.
#include <cstdint>
#include <span>

class SquareWave {
 public:
  SquareWave(int sampleRate, int16_t amplitude);
  // Starts a tone of this frequency; 0 (or a frequency the sample rate
  // cannot carry) is silence.
  void SetFrequency(int hertz);
  // The next samples of the wave.
  void Fill(std::span<int16_t> samples);

 private:
  int sampleRate;
  int16_t amplitude;
  int hertz = 0;
  // Where the wave is within its half period, in units of 1/(2 * hertz *
  // sampleRate) seconds, so that no rounding drifts.
  int64_t position = 0;
  bool high = true;
};
