// A test program for the window's speaker, without a window: a tone, a
// silence of GAP milliseconds (longer than the speaker keeps its device open
// when silent, so that the second tone must open it again), a second tone.
// For each tone it writes "tone N sounded" once SDL's audio callback began
// it, or "tone N silent" if it did not within a second.
//   tangocho_speaker_check GAP
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "frontends/sdl/sdl_speaker.h"

namespace {

bool Sounds(SdlSpeaker& speaker, int hertz) {
  int64_t before = speaker.ToneBegan();
  speaker.StartTone(hertz);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  bool began = false;
  while (!began && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    began = speaker.ToneBegan() != before;
  }
  speaker.StopTone();
  return began;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tangocho_speaker_check GAP\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  {
    SdlSpeaker speaker;
    std::printf("tone 1 %s\n", Sounds(speaker, 640) ? "sounded" : "silent");
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[1])));
    std::printf("tone 2 %s\n", Sounds(speaker, 880) ? "sounded" : "silent");
  }
  SDL_Quit();
  return 0;
}
