// tangocho-tone-latency: how soon the window's speaker sounds a tone after
// the program asks for it, with SDL's dummy audio driver standing in for a
// sound card (it calls for sound one buffer at a time at a card's pace):
// the time from StartTone to the audio callback's first buffer of the tone,
// for a tone after a long silence (the device closed, so opened for it) and
// for a tone soon after another (the device still open). A real card adds
// its own output buffer to both. Prints one line:
//   opened_max_ms A opened_median_ms B open_max_ms C open_median_ms D
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "frontends/sdl/sdl_speaker.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int trials = 5;

// Milliseconds from the start until the speaker's callback began the tone.
double UntilSound(const SdlSpeaker& speaker, int64_t before, Clock::time_point start) {
  auto deadline = start + std::chrono::seconds(2);
  while (Clock::now() < deadline) {
    int64_t began = speaker.ToneBegan();
    if (began != before) {
      auto at = Clock::time_point(Clock::duration(began));
      return std::chrono::duration<double, std::milli>(at - start).count();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  std::vector<double> opened;
  std::vector<double> open;
  {
    SdlSpeaker speaker;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int trial = 0; trial < trials; ++trial) {
      // Long after the last tone: the device is closed.
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      int64_t before = speaker.ToneBegan();
      auto start = Clock::now();
      speaker.StartTone(640);
      opened.push_back(UntilSound(speaker, before, start));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      speaker.StopTone();
      // Soon after: still open.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      before = speaker.ToneBegan();
      start = Clock::now();
      speaker.StartTone(880);
      open.push_back(UntilSound(speaker, before, start));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      speaker.StopTone();
    }
  }
  SDL_Quit();
  if (std::min(*std::min_element(opened.begin(), opened.end()), *std::min_element(open.begin(), open.end())) < 0) {
    std::printf("failed: a tone did not sound within 2 s\n");
    return 1;
  }
  std::printf("opened_max_ms %.1f opened_median_ms %.1f open_max_ms %.1f open_median_ms %.1f\n",
              *std::max_element(opened.begin(), opened.end()), Median(opened),
              *std::max_element(open.begin(), open.end()), Median(open));
  return 0;
}
