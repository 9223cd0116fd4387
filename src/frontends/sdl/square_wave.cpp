/*
 * Makes a square wave whose half periods are counted in whole steps of 2·hertz per sample against
 * the sample rate, so rounding never builds up. SetFrequency restarts the wave high, and Fill
 * carries it on across calls.
 */
#include "frontends/sdl/square_wave.h"

SquareWave::SquareWave(int rate, int16_t level) : sampleRate(rate), amplitude(level) {}

void SquareWave::SetFrequency(int frequency) {
  hertz = frequency > 0 && frequency * 2 <= sampleRate ? frequency : 0;
  position = 0;
  high = true;
}

void SquareWave::Fill(std::span<int16_t> samples) {
  for (int16_t& sample : samples) {
    if (hertz == 0) {
      sample = 0;
      continue;
    }
    sample = high ? amplitude : static_cast<int16_t>(-amplitude);
    // A half period lasts sampleRate / (2 * hertz) samples.
    position += 2 * hertz;
    // Example at 44100 Hz with a 1000 Hz tone: the first flip comes after 23 samples, and the 1900
    // left over makes the next half period 22 samples.
    if (position >= sampleRate) {
      position -= sampleRate;
      high = !high;
    }
  }
}
