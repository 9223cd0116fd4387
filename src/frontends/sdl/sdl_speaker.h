#pragma once
// The PC speaker through SDL audio: a square wave made by SDL's audio
// callback. The sound device is opened, and closed again, by a thread of the
// speaker's own, so that neither the window's start nor a tone ever waits
// for the sound system. Without an audio device every call does nothing.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "frontends/sdl/square_wave.h"

class SdlSpeaker {
 public:
  // Starts the speaker's thread, which sets up SDL audio and tries the
  // device once, in the background. SDL must already be initialised (its
  // events), and stays so until the speaker is gone.
  SdlSpeaker();
  // Silences the speaker, closes the device and SDL audio; waits for the
  // thread to finish.
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  // Neither blocks: they tell the thread, which opens the device if it is
  // closed, and the callback plays the new frequency from its next buffer.
  void StartTone(int hertz);
  void StopTone();
  // When the callback last began a tone (steady clock, nanoseconds since its
  // epoch; 0: never), for measuring how soon a tone sounds.
  int64_t ToneBegan() const { return toneBegan.load(std::memory_order_acquire); }

 private:
  void Run();
  bool OpenDevice();
  void CloseDevice();
  void StopAudio();
  static void FillCallback(void* speaker, Uint8* stream, int length);

  std::mutex lock;
  std::condition_variable changed;
  int wantedHertz = 0;  // under lock
  bool ending = false;  // under lock
  // What the callback plays; it alone touches the wave.
  std::atomic<int> playingHertz{0};
  int waveHertz = 0;
  std::atomic<int64_t> toneBegan{0};
  SquareWave wave{44100, 0};
  // The thread's own.
  SDL_AudioDeviceID device = 0;
  bool audioStarted = false;
  bool noDevice = false;
  void* alsaLibrary = nullptr;
  std::thread thread;
};
