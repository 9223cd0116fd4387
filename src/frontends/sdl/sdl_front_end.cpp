#include "frontends/sdl/sdl_front_end.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>

#include "frontends/sdl/key_translation.h"
#include "frontends/sdl/picture_damage.h"
#include "frontends/sdl/screen_picture.h"
#include "frontends/sdl/sdl_speaker.h"
#include "frontends/sdl/sdl_x11_window.h"
#include "platform/process.h"
#include "platform/virtual_screen.h"

namespace {

// The longest a waiting front end sleeps without looking at its events, so
// that SDL goes on keeping the screen saver off as it does while events
// are read (it renews that every 30 seconds).
constexpr int longestSleepMilliseconds = 10000;
// Updates of at most this share of the window (a cursor blink, a typed
// character) are copied to the X server directly; larger ones go through
// SDL's shared memory.
constexpr int smallUpdateShare = 16;
// Room left for the window's title bar until the window manager tells the
// frame, and how long it may take to.
constexpr int titleBarAllowance = 40;
constexpr Uint64 frameWaitMilliseconds = 3000;

// What the window's first size was chosen from.
struct FirstPlacement {
  int scale = 0;
  PixelRect usable;
  Uint64 shownAt = 0;
};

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
  // The window's first size still waits for its frame when `placing` holds
  // what it was chosen from.
  SdlFrontEnd(SDL_Window* w, Uint32 refresh, std::optional<FirstPlacement> placing)
      : window(w), refreshMilliseconds(refresh), x11(X11Window::Of(w)),
        pixels(static_cast<size_t>(screenWidth * screenHeight)), firstPlacement(placing) {
    // Small updates go straight to the X window only while the window's
    // surface is SDL's plain X11 image; with SDL drawing it through a
    // renderer instead (asked for in the environment) SDL alone shows it.
    directUpdates = x11 && !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE);
    // Not drawn yet: the first screen follows within milliseconds and is
    // then drawn whole, once, instead of an empty screen before it.
    lastShown = SDL_GetTicks64();
  }

  ~SdlFrontEnd() override {
    speaker.reset();
    x11.reset();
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
      DrainEvents();
      EndIfClosed();
      if (!keys.empty()) return NextKey();
      Refresh();
      // The first screen is up: the sound system may be set up now.
      Speaker();
      SDL_Event event;
      if (WaitEvent(event, WakeAfter(-1))) HandleEvent(event);
    }
  }

  std::optional<uint8_t> PollKey() override {
    DrainEvents();
    EndIfClosed();
    if (SDL_GetTicks64() - lastShown >= refreshMilliseconds) Refresh();
    if (keys.empty()) return std::nullopt;
    return NextKey();
  }

  void StartTone(int hertz) override {
    if (SDL_GetTicks64() - lastShown >= refreshMilliseconds) Refresh();
    Speaker().StartTone(hertz);
  }

  void StopTone() override {
    if (speaker) speaker->StopTone();
  }

  void Sleep(int milliseconds) override {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
    for (;;) {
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
    StopTone();
    if (message.empty()) return;
    // The file failure stop: its line stays in front of the user until read.
    dirty = true;
    Refresh();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tangocho", message.c_str(), window);
  }

 private:
  // The speaker, made when first needed: its thread's work on the sound
  // system then never competes with drawing the first screen.
  SdlSpeaker& Speaker() {
    if (!speaker) speaker = std::make_unique<SdlSpeaker>();
    return *speaker;
  }

  uint8_t NextKey() {
    uint8_t key = keys.front();
    keys.pop_front();
    return key;
  }

  // Closing the window ends the program at once, as Esc on the title screen
  // does: nothing more is written.
  void EndIfClosed() {
    if (!closed) return;
    StopTone();
    throw ProgramEnd{0, {}};
  }

  void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    if (firstPlacement) PlaceInFrame();
  }

  void Queue(const std::vector<uint8_t>& bytes) { keys.insert(keys.end(), bytes.begin(), bytes.end()); }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closed = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: closed = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: translator.Reset(); break;
          // The window's picture is lost or has a new size: all of it is
          // drawn again.
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: wholeWindow = true; break;
          default: break;
        }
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

  // The window manager tells the frame once it has framed the window, just
  // after it is shown: the window is then sized again to the largest
  // picture that fits the desktop with that frame, once. A frame not told
  // within a few seconds (no window manager) leaves the first size.
  void PlaceInFrame() {
    WindowFrame frame;
    bool known = SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
                 (frame.top | frame.left | frame.bottom | frame.right) != 0;
    if (!known) {
      if (SDL_GetTicks64() - firstPlacement->shownAt > frameWaitMilliseconds) firstPlacement.reset();
      return;
    }
    WindowPlacement placement = DefaultWindowPlacement(firstPlacement->scale, firstPlacement->usable, frame);
    firstPlacement.reset();
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width == placement.width && height == placement.height) return;
    SDL_SetWindowSize(window, placement.width, placement.height);
    SDL_SetWindowPosition(window, placement.x, placement.y);
    wholeWindow = true;
  }

  void ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    wholeWindow = true;
  }

  bool BlinkShown(Uint64 now) const { return (now / characterBlinkMilliseconds) % 2 == 0; }
  bool CursorShown(Uint64 now) const { return (now / cursorBlinkMilliseconds) % 2 == 0; }

  // Waits up to the given time (-1: for ever) for an event. Under X11 the
  // front end sleeps in poll() on the display connection itself rather than
  // in SDL_WaitEventTimeout: SDL's wait wakes itself by a message sent to
  // the window over a second connection whenever an event is queued, and
  // when the program ends right after a key that message may reach the X
  // server after the window is gone; Xlib then ends the process with status
  // 1 as it closes. Polling the connection needs no such message. SDL has
  // read everything the connection held (SDL_PollEvent found nothing after
  // reading it), so whatever wakes poll() is new.
  bool WaitEvent(SDL_Event& event, int milliseconds) const {
    if (SDL_PollEvent(&event) != 0) return true;
    int sleep = milliseconds < 0 ? longestSleepMilliseconds : std::min(milliseconds, longestSleepMilliseconds);
    if (!x11) return SDL_WaitEventTimeout(&event, sleep) != 0;
    pollfd connection{x11->Connection(), POLLIN, 0};
    poll(&connection, 1, sleep);
    return SDL_PollEvent(&event) != 0;
  }

  // How long a wait may last, in milliseconds (-1: for ever), before the
  // picture changes by itself (the text screen's cursor blinks, and with it
  // blinking characters) or the limit (-1: none) is reached.
  int WakeAfter(int limit) const {
    Uint64 now = SDL_GetTicks64();
    Uint64 wake = limit < 0 ? UINT64_MAX : static_cast<Uint64>(limit);
    // A millisecond past the blink, so that a wake-up a little early (the
    // clock counts whole milliseconds) does not find the old phase and
    // sleep once more for a moment.
    if (!Screen().graphicsMode)
      wake = std::min<Uint64>(wake, cursorBlinkMilliseconds - now % cursorBlinkMilliseconds + 1);
    if (wake == UINT64_MAX) return -1;
    return static_cast<int>(std::max<Uint64>(wake, 1));
  }

  // Shows the virtual screen if the window does not show it as it is now,
  // drawing only what changed: the picture's changed rectangles, scaled
  // into the window's own surface, and only those sent to the display.
  void Refresh() {
    const VirtualScreen& screen = Screen();
    Uint64 now = SDL_GetTicks64();
    bool blink = BlinkShown(now);
    bool cursor = CursorShown(now);
    bool phaseChanged = !screen.graphicsMode && (blink != shownText.blinkShown || cursor != shownCursor);
    if (!dirty && !phaseChanged && !wholeWindow) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    if (surface->w != surfaceWidth || surface->h != surfaceHeight) wholeWindow = true;
    bool wholePicture = wholeWindow || screen.graphicsMode != shownGraphics;
    std::vector<PixelRect> changed;
    int pictureHeight = screen.graphicsMode ? screenHeight : textPictureHeight;
    if (screen.graphicsMode) {
      changed = wholePicture ? std::vector<PixelRect>{{0, 0, screenWidth, screenHeight}}
                             : ChangedFrameRects(shownFrame, screen.frame, screenWidth);
      for (const PixelRect& rect : changed) PaintGraphicsRect(screen, rect, pixels);
      shownFrame = screen.frame;
    } else {
      ShownText text = TextAsShown(screen, blink, cursor);
      changed = wholePicture ? std::vector<PixelRect>{{0, 0, textPictureWidth, textPictureHeight}}
                             : ChangedTextRects(shownText, text);
      for (const PixelRect& rect : changed) PaintTextRect(screen, blink, cursor, rect, pixels);
      shownText = text;
      shownCursor = cursor;
    }
    shownGraphics = screen.graphicsMode;
    dirty = false;
    lastShown = now;
    if (changed.empty() && !wholeWindow) return;

    PictureArea area = Letterbox(surface->w, surface->h);
    std::vector<SDL_Rect> windowRects;
    if (wholeWindow) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (const PixelRect& rect : changed) {
      PixelRect target = WindowRectOf(rect, screenWidth, pictureHeight, area);
      if (target.width <= 0 || target.height <= 0) continue;
      DrawIntoSurface(surface, area, pictureHeight, target);
      windowRects.push_back({target.x, target.y, target.width, target.height});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    int count = static_cast<int>(windowRects.size());
    if (wholeWindow) {
      SDL_UpdateWindowSurface(window);
    } else if (Pixels(windowRects) > surface->w * surface->h / smallUpdateShare || !directUpdates ||
               !x11->Put(surface, windowRects.data(), count)) {
      if (count > 0) SDL_UpdateWindowSurfaceRects(window, windowRects.data(), count);
    }
    wholeWindow = false;
    surfaceWidth = surface->w;
    surfaceHeight = surface->h;
  }

  static int Pixels(const std::vector<SDL_Rect>& rects) {
    int total = 0;
    for (const SDL_Rect& r : rects) total += r.w * r.h;
    return total;
  }

  // Scales the picture's pixels under this window rectangle into the
  // window's surface: straight in when the surface holds 32-bit 0xRRGGBB
  // pixels (as X11's usually does), else through a conversion by SDL.
  void DrawIntoSurface(SDL_Surface* surface, const PictureArea& area, int pictureHeight, const PixelRect& target) {
    Uint32 format = surface->format->format;
    auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(target.y) * surface->pitch +
                   static_cast<ptrdiff_t>(target.x) * surface->format->BytesPerPixel;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
      ScaleIntoWindow(pixels, screenWidth, pictureHeight, area, target, origin, surface->pitch);
      return;
    }
    staging.resize(static_cast<size_t>(target.width) * static_cast<size_t>(target.height));
    int stagingPitch = target.width * 4;
    ScaleIntoWindow(pixels, screenWidth, pictureHeight, area, target, reinterpret_cast<uint8_t*>(staging.data()),
                    stagingPitch);
    SDL_ConvertPixels(target.width, target.height, SDL_PIXELFORMAT_RGB888, staging.data(), stagingPitch, format,
                      origin, surface->pitch);
  }

  SDL_Window* window;
  Uint32 refreshMilliseconds;
  std::unique_ptr<X11Window> x11;
  bool directUpdates = false;
  std::unique_ptr<SdlSpeaker> speaker;
  // The picture as last painted (text: textPictureWidth x textPictureHeight
  // of it), and what it showed.
  std::vector<uint32_t> pixels;
  ShownText shownText;
  std::vector<uint8_t> shownFrame;
  bool shownGraphics = false;
  bool shownCursor = false;
  std::vector<uint32_t> staging;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  KeyTranslator translator;
  KeyModifiers modifiers;
  std::deque<uint8_t> keys;
  bool dirty = true;
  bool wholeWindow = true;
  bool closed = false;
  Uint64 lastShown = 0;
  std::optional<FirstPlacement> firstPlacement;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                          std::string& error) {
  // Ctrl+C in the terminal keeps its usual meaning.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The front end draws the picture into the window's own surface (under
  // X11 an image in shared memory), without OpenGL: a 640x480 picture needs
  // no graphics card, OpenGL (Mesa's, where there is no card) would add some
  // 90 MB to the program's memory, and the surface lets the front end send
  // the display only the rectangles that changed. The environment
  // (SDL_FRAMEBUFFER_ACCELERATION) can still choose otherwise.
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
  // The frame is known once the window manager has framed the window; until
  // then a title bar is allowed for, and the window is placed again when
  // its frame turns out to differ.
  SDL_Rect usableBounds{};
  if (SDL_GetDisplayUsableBounds(0, &usableBounds) != 0) usableBounds = {0, 0, screenWidth, screenHeight + titleBarAllowance};
  const PixelRect usable{usableBounds.x, usableBounds.y, usableBounds.w, usableBounds.h};
  WindowFrame frame{titleBarAllowance, 0, 0, 0};
  WindowPlacement placement = DefaultWindowPlacement(scale, usable, frame);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  std::string title = WindowTitle(arguments);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), placement.x, placement.y, placement.width, placement.height, flags);
  if (window == nullptr) {
    error = "cannot open a window: " + OneLine(SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, screenWidth / 4, screenHeight / 4);
  if (SDL_GetWindowSurface(window) == nullptr) {
    error = "cannot draw in the window: " + OneLine(SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // The speaker's thread sets up SDL audio; its news of sound devices
  // coming and going would only wake the program.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  SDL_DisplayMode mode{};
  int rate = SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0 ? mode.refresh_rate : 0;
  if (rate <= 0) rate = 60;
  SDL_StartTextInput();
  std::optional<FirstPlacement> placing;
  if (!fullscreen) placing = FirstPlacement{scale, usable, SDL_GetTicks64()};
  return std::make_unique<SdlFrontEnd>(window, static_cast<Uint32>(std::max(1000 / rate, 1)), placing);
}
