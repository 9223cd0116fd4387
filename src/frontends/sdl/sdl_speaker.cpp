#include "frontends/sdl/sdl_speaker.h"

#include <vector>

namespace {
// How far ahead of the sound card the queue is kept; a tone sounds at most
// this much longer when the program is busy before it calls in again.
constexpr int queueAheadMilliseconds = 120;
constexpr int16_t toneAmplitude = 4000;
}  // namespace

SdlSpeaker::SdlSpeaker() {
  // No audio device is no error: the program then runs silently.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  SDL_AudioSpec obtained{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate = obtained.freq;
  wave = SquareWave(sampleRate, toneAmplitude);
  SDL_PauseAudioDevice(device, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::StartTone(int hertz) {
  if (device == 0) return;
  SDL_ClearQueuedAudio(device);
  wave.SetFrequency(hertz);
  sounding = true;
  Feed();
}

void SdlSpeaker::StopTone() {
  if (device == 0) return;
  sounding = false;
  SDL_ClearQueuedAudio(device);
}

void SdlSpeaker::Feed() {
  if (device == 0 || !sounding) return;
  const Uint32 target = static_cast<Uint32>(sampleRate * queueAheadMilliseconds / 1000) * sizeof(int16_t);
  Uint32 queued = SDL_GetQueuedAudioSize(device);
  if (queued >= target) return;
  std::vector<int16_t> samples((target - queued) / sizeof(int16_t));
  wave.Fill(samples);
  SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}
