#pragma once
// The PC speaker through SDL audio: a square wave queued a little ahead of
// the sound card. Without an audio device every call does nothing.
#include <SDL.h>

#include "frontends/sdl/square_wave.h"

class SdlSpeaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  void StartTone(int hertz);
  void StopTone();
  // Tops up the queue while a tone sounds; called whenever the front end has
  // control, so the tone lasts however long the program takes to stop it.
  void Feed();
  bool Sounding() const { return sounding; }

 private:
  SDL_AudioDeviceID device = 0;
  int sampleRate = 44100;
  bool sounding = false;
  SquareWave wave{44100, 0};
};
