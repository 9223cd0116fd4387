#include "frontends/sdl/sdl_front_end.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "frontends/sdl/key_translation.h"
#include "frontends/sdl/screen_picture.h"
#include "frontends/sdl/sdl_speaker.h"
#include "platform/process.h"
#include "platform/virtual_screen.h"

namespace {

// While a tone sounds the front end wakes at least this often to keep the
// speaker's queue filled.
constexpr Uint32 speakerFeedMilliseconds = 40;
// How often a waiting front end looks for events: well below what a typist
// notices.
constexpr Uint64 eventLookMilliseconds = 10;
// Room left for the window's title bar when the scale is chosen.
constexpr int titleBarAllowance = 40;

// Standard error closed for a while: the system libraries behind SDL (the
// sound and display clients) complain there on their own when there is no
// sound card or no display, and the program reports what matters itself.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved >= 0) {
      dup2(saved, 2);
      close(saved);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved = -1;
};

std::string OneLine(const char* text) {
  std::string line = text != nullptr && *text != 0 ? text : "unknown reason";
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

std::unique_ptr<SdlSpeaker> MakeSpeaker() {
  QuietStandardError quiet;
  return std::make_unique<SdlSpeaker>();
}

KeyModifiers ModifiersOf(Uint16 mod) {
  KeyModifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  m.alt = (mod & KMOD_ALT) != 0;
  m.numLock = (mod & KMOD_NUM) != 0;
  return m;
}

PressedKey KeyOf(const SDL_Keysym& key) {
  PressedKey pressed;
  pressed.modifiers = ModifiersOf(key.mod);
  // The keypad by position, so that it is the same key with Num Lock off.
  if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9) {
    pressed.name = static_cast<KeyName>(static_cast<int>(KeyName::Keypad1) + (key.scancode - SDL_SCANCODE_KP_1));
    return pressed;
  }
  switch (key.scancode) {
    case SDL_SCANCODE_KP_0: pressed.name = KeyName::Keypad0; return pressed;
    case SDL_SCANCODE_KP_PERIOD: pressed.name = KeyName::KeypadPeriod; return pressed;
    case SDL_SCANCODE_KP_ENTER: pressed.name = KeyName::KeypadEnter; return pressed;
    default: break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) {
    pressed.name = static_cast<KeyName>(static_cast<int>(KeyName::F1) + (key.sym - SDLK_F1));
    return pressed;
  }
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    pressed.name = KeyName::Letter;
    pressed.letter = static_cast<char>(key.sym);
    return pressed;
  }
  switch (key.sym) {
    case SDLK_RETURN: case SDLK_RETURN2: pressed.name = KeyName::Return; break;
    case SDLK_BACKSPACE: pressed.name = KeyName::Backspace; break;
    case SDLK_ESCAPE: pressed.name = KeyName::Escape; break;
    case SDLK_TAB: pressed.name = KeyName::Tab; break;
    case SDLK_UP: pressed.name = KeyName::Up; break;
    case SDLK_DOWN: pressed.name = KeyName::Down; break;
    case SDLK_LEFT: pressed.name = KeyName::Left; break;
    case SDLK_RIGHT: pressed.name = KeyName::Right; break;
    case SDLK_HOME: pressed.name = KeyName::Home; break;
    case SDLK_END: pressed.name = KeyName::End; break;
    case SDLK_PAGEUP: pressed.name = KeyName::PageUp; break;
    case SDLK_PAGEDOWN: pressed.name = KeyName::PageDown; break;
    case SDLK_INSERT: pressed.name = KeyName::Insert; break;
    case SDLK_DELETE: pressed.name = KeyName::Delete; break;
    case SDLK_LALT: case SDLK_RALT: pressed.name = KeyName::Alt; break;
    default: break;
  }
  return pressed;
}

class SdlFrontEnd final : public FrontEnd {
 public:
  SdlFrontEnd(SDL_Window* w, SDL_Renderer* r, SDL_Texture* text, SDL_Texture* graphics, Uint32 refresh)
      : window(w), renderer(r), textTexture(text), graphicsTexture(graphics), refreshMilliseconds(refresh),
        speaker(MakeSpeaker()),
        pixels(static_cast<size_t>(screenWidth * screenHeight)) {
    Refresh();
  }

  ~SdlFrontEnd() override {
    speaker.reset();
    SDL_DestroyTexture(textTexture);
    SDL_DestroyTexture(graphicsTexture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
  }

  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Called for every change (a text, a pixel, a whole glyph): marks the
  // picture and shows it only when a display refresh has passed since it
  // was last shown.
  void ScreenChanged() override {
    dirty = true;
    if (SDL_GetTicks64() - lastShown >= refreshMilliseconds) {
      DrainEvents();
      Refresh();
    }
  }

  uint8_t WaitForKey() override {
    for (;;) {
      speaker->Feed();
      DrainEvents();
      EndIfClosed();
      if (!keys.empty()) return NextKey();
      Refresh();
      SDL_Event event;
      if (WaitEvent(event, WakeAfter(-1))) HandleEvent(event);
    }
  }

  std::optional<uint8_t> PollKey() override {
    speaker->Feed();
    DrainEvents();
    EndIfClosed();
    if (SDL_GetTicks64() - lastShown >= refreshMilliseconds) Refresh();
    if (keys.empty()) return std::nullopt;
    return NextKey();
  }

  void StartTone(int hertz) override {
    if (SDL_GetTicks64() - lastShown >= refreshMilliseconds) Refresh();
    speaker->StartTone(hertz);
  }

  void StopTone() override { speaker->StopTone(); }

  void Sleep(int milliseconds) override {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
    for (;;) {
      speaker->Feed();
      DrainEvents();
      EndIfClosed();
      Refresh();
      Uint64 now = SDL_GetTicks64();
      if (now >= end) return;
      SDL_Event event;
      if (WaitEvent(event, WakeAfter(static_cast<int>(end - now)))) HandleEvent(event);
    }
  }

  int64_t TimeOfDay() override {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * int64_t{1000} + sinceEpoch % 1000;
  }

  void ModeChanged(bool) override { dirty = true; }

  void ProgramEnding(int, const std::string& message) override {
    speaker->StopTone();
    if (message.empty()) return;
    // The file failure stop: its line stays in front of the user until read.
    dirty = true;
    Refresh();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tangocho", message.c_str(), window);
  }

 private:
  uint8_t NextKey() {
    uint8_t key = keys.front();
    keys.pop_front();
    return key;
  }

  // Closing the window ends the program at once, as Esc on the title screen
  // does: nothing more is written.
  void EndIfClosed() {
    if (!closed) return;
    speaker->StopTone();
    throw ProgramEnd{0, {}};
  }

  void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  }

  void Queue(const std::vector<uint8_t>& bytes) { keys.insert(keys.end(), bytes.begin(), bytes.end()); }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) translator.Reset();
        // Shown, exposed, resized: the picture is drawn again.
        dirty = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        dirty = true;
        break;
      case SDL_KEYDOWN: {
        modifiers = ModifiersOf(event.key.keysym.mod);
        KeyBytes result = translator.KeyDown(KeyOf(event.key.keysym));
        Queue(result.bytes);
        if (result.toggleFullScreen && event.key.repeat == 0) ToggleFullScreen();
        break;
      }
      case SDL_KEYUP:
        modifiers = ModifiersOf(event.key.keysym.mod);
        Queue(translator.KeyUp(KeyOf(event.key.keysym).name));
        break;
      case SDL_TEXTINPUT:
        Queue(translator.Text(event.text.text, modifiers));
        break;
      default:
        break;
    }
  }

  void ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty = true;
  }

  bool BlinkShown(Uint64 now) const { return (now / characterBlinkMilliseconds) % 2 == 0; }
  bool CursorShown(Uint64 now) const { return (now / cursorBlinkMilliseconds) % 2 == 0; }

  // How long a wait may last, in milliseconds (-1: for ever), before the
  // picture changes by itself (the text screen blinks), the speaker needs
  // more sound, or the limit (-1: none) is reached.
  // Waits up to the given time (-1: for ever) for an event by looking every
  // few milliseconds. SDL_WaitEventTimeout is not used: under X11 it wakes
  // itself with a message to the window sent over a second connection, and
  // when the program ends right after a key that message may reach the X
  // server after the window is gone; Xlib then ends the process with
  // status 1 as it closes. A look every few milliseconds costs nothing a
  // user could notice.
  static bool WaitEvent(SDL_Event& event, int milliseconds) {
    Uint64 end = milliseconds < 0 ? UINT64_MAX : SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
    for (;;) {
      if (SDL_PollEvent(&event) != 0) return true;
      Uint64 now = SDL_GetTicks64();
      if (now >= end) return false;
      SDL_Delay(static_cast<Uint32>(std::min<Uint64>(end - now, eventLookMilliseconds)));
    }
  }

  int WakeAfter(int limit) const {
    Uint64 now = SDL_GetTicks64();
    Uint64 wake = limit < 0 ? UINT64_MAX : static_cast<Uint64>(limit);
    if (!Screen().graphicsMode) wake = std::min<Uint64>(wake, cursorBlinkMilliseconds - now % cursorBlinkMilliseconds);
    if (speaker->Sounding()) wake = std::min<Uint64>(wake, speakerFeedMilliseconds);
    if (wake == UINT64_MAX) return -1;
    return static_cast<int>(std::max<Uint64>(wake, 1));
  }

  // Shows the virtual screen if the window does not show it as it is now.
  void Refresh() {
    const VirtualScreen& screen = Screen();
    Uint64 now = SDL_GetTicks64();
    bool blink = BlinkShown(now);
    bool cursor = CursorShown(now);
    bool blinkChanged = !screen.graphicsMode && (blink != shownBlink || cursor != shownCursor);
    if (!dirty && !blinkChanged) return;
    SDL_Texture* texture = screen.graphicsMode ? graphicsTexture : textTexture;
    if (screen.graphicsMode) {
      PaintGraphicsScreen(screen, pixels);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), screenWidth * 4);
    } else {
      PaintTextScreen(screen, blink, cursor, pixels);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), textPictureWidth * 4);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    PictureArea area = Letterbox(width, height);
    SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    dirty = false;
    shownBlink = blink;
    shownCursor = cursor;
    lastShown = now;
  }

  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* textTexture;
  SDL_Texture* graphicsTexture;
  Uint32 refreshMilliseconds;
  std::unique_ptr<SdlSpeaker> speaker;
  std::vector<uint32_t> pixels;
  KeyTranslator translator;
  KeyModifiers modifiers;
  std::deque<uint8_t> keys;
  bool dirty = true;
  bool closed = false;
  bool shownBlink = false;
  bool shownCursor = false;
  Uint64 lastShown = 0;
};

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  // Whole pixels, as a monitor shows them, never blurred.
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                          std::string& error) {
  // Ctrl+C in the terminal keeps its usual meaning.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL draws the picture into the window itself, without OpenGL: a 640x480
  // picture needs no graphics card, and OpenGL (Mesa's, where there is no
  // card) would add some 90 MB to the program's memory. The environment
  // (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) can still choose.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    QuietStandardError quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = "cannot open a window: " + OneLine(SDL_GetError());
      return nullptr;
    }
  }
  // Without a display SDL falls back to drawing nowhere; that is no window
  // for a person, unless SDL_VIDEODRIVER asked for it.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                         std::strcmp(driver, "evdev") == 0);
  if (invisible && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    error = "cannot open a window: no display found";
    return nullptr;
  }
  if (scale <= 0) {
    SDL_Rect usable{};
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? LargestScale(usable.w, usable.h - titleBarAllowance) : 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  std::string title = WindowTitle(arguments);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        screenWidth * scale, screenHeight * scale, flags);
  if (window == nullptr) {
    error = "cannot open a window: " + OneLine(SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, screenWidth / 4, screenHeight / 4);
  // No vsync: presenting must never make the program wait for the display.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* text = renderer != nullptr ? MakeTexture(renderer, textPictureWidth, textPictureHeight) : nullptr;
  SDL_Texture* graphics = renderer != nullptr ? MakeTexture(renderer, screenWidth, screenHeight) : nullptr;
  if (text == nullptr || graphics == nullptr) {
    error = "cannot draw in the window: " + OneLine(SDL_GetError());
    if (text != nullptr) SDL_DestroyTexture(text);
    if (graphics != nullptr) SDL_DestroyTexture(graphics);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_DisplayMode mode{};
  int rate = SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0 ? mode.refresh_rate : 0;
  if (rate <= 0) rate = 60;
  SDL_StartTextInput();
  return std::make_unique<SdlFrontEnd>(window, renderer, text, graphics, static_cast<Uint32>(std::max(1000 / rate, 1)));
}
