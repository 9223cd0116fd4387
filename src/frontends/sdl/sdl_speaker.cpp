#include "frontends/sdl/sdl_speaker.h"

#include <chrono>
#include <cstring>
#include <span>

namespace {

constexpr int16_t toneAmplitude = 4000;
// An open device costs a wake-up of SDL's audio thread per buffer even in
// silence, so it is closed when no tone has sounded for this long; the
// beeps of one answer or one screen come closer together than this.
constexpr auto closeAfter = std::chrono::seconds(2);
// 512 samples: about 12 ms at 44.1 kHz, so a tone starts within that of
// being asked for (when the device is open).
constexpr Uint16 bufferSamples = 512;

// ALSA's library writes its complaints (no sound card, no such device) to
// standard error unless given a handler of its own; the program runs
// silently without sound and says nothing about it.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Quiets ALSA while SDL uses it; the library stays loaded for that.
void* QuietAlsa() {
  void* library = SDL_LoadObject("libasound.so.2");
  if (library == nullptr) return nullptr;
  auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(SDL_LoadFunction(library, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
  return library;
}

bool UsesAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver != nullptr && std::strcmp(driver, "alsa") == 0;
}

}  // namespace

SdlSpeaker::SdlSpeaker() : thread([this] { Run(); }) {}

SdlSpeaker::~SdlSpeaker() {
  {
    std::lock_guard<std::mutex> guard(lock);
    ending = true;
  }
  changed.notify_one();
  thread.join();
  if (alsaLibrary != nullptr) SDL_UnloadObject(alsaLibrary);
}

void SdlSpeaker::StartTone(int hertz) {
  {
    std::lock_guard<std::mutex> guard(lock);
    wantedHertz = hertz > 0 ? hertz : 0;
  }
  changed.notify_one();
}

void SdlSpeaker::StopTone() { StartTone(0); }

void SdlSpeaker::FillCallback(void* speaker, Uint8* stream, int length) {
  auto* self = static_cast<SdlSpeaker*>(speaker);
  int hertz = self->playingHertz.load(std::memory_order_relaxed);
  if (hertz != self->waveHertz) {
    self->wave.SetFrequency(hertz);
    self->waveHertz = hertz;
    if (hertz != 0)
      self->toneBegan.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_release);
  }
  self->wave.Fill(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2));
}

bool SdlSpeaker::OpenDevice() {
  if (!audioStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioStarted = true;
    if (alsaLibrary == nullptr && UsesAlsa()) alsaLibrary = QuietAlsa();
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = bufferSamples;
  wanted.callback = &SdlSpeaker::FillCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) return false;
  // The device starts paused: the callback does not run before this.
  wave = SquareWave(obtained.freq, toneAmplitude);
  waveHertz = 0;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlSpeaker::CloseDevice() {
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  // SDL's ALSA driver keeps a thread that looks for new sound cards ten
  // times a second while SDL audio is up; other drivers wait for news.
  if (audioStarted && UsesAlsa()) StopAudio();
}

void SdlSpeaker::StopAudio() {
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted = false;
}

void SdlSpeaker::Run() {
  // At once, in the background: the sound system's libraries loaded, its
  // server connected and the device tried, so that the first tone needs
  // only the device opened. Without a device SDL audio is stopped again
  // (which can take SDL's ALSA driver 100 ms): the speaker stays silent.
  if (OpenDevice()) {
    CloseDevice();
  } else {
    noDevice = true;
    StopAudio();
  }
  std::unique_lock<std::mutex> guard(lock);
  // While the device is open and silent: when it is to be closed.
  bool closing = false;
  std::chrono::steady_clock::time_point closeAt{};
  while (!ending) {
    int wanted = wantedHertz;
    if (wanted != 0 && device == 0 && !noDevice) {
      guard.unlock();
      if (!OpenDevice()) {
        noDevice = true;
        StopAudio();
      }
      guard.lock();
      continue;
    }
    playingHertz.store(wanted, std::memory_order_relaxed);
    auto now = std::chrono::steady_clock::now();
    if (wanted != 0 || device == 0) {
      closing = false;
    } else if (!closing) {
      closing = true;
      closeAt = now + closeAfter;
    } else if (now >= closeAt) {
      guard.unlock();
      CloseDevice();
      guard.lock();
      closing = false;
      continue;
    }
    if (closing) {
      changed.wait_until(guard, closeAt);
    } else {
      changed.wait(guard);
    }
  }
  guard.unlock();
  playingHertz.store(0, std::memory_order_relaxed);
  CloseDevice();
  StopAudio();
}
