#pragma once
// The window's own X11 connection, for what SDL does not offer: waiting for
// the display's events in poll(), and sending a few changed pixels without
// waiting for the X server to answer. Apart from the rest because the X
// headers' names clash with the platform's.
#include <SDL.h>

#include <memory>

class X11Window {
 public:
  // Nothing when the window is not an X11 window (or the program was built
  // without the X11 library).
  static std::unique_ptr<X11Window> Of(SDL_Window* window);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // The file descriptor of the connection to the X server.
  int Connection() const { return connection; }
  // Sends these rectangles of the window's surface (SDL's, of this window)
  // to the window, copied into the request, and returns without waiting for
  // the X server; SDL's own update waits for its answer each time, one more
  // wake-up of the program for every blink of the cursor. False when the
  // surface's pixels are not in the window's format: SDL's update is then
  // the way.
  bool Put(SDL_Surface* surface, const SDL_Rect* rects, int count);

 private:
  X11Window() = default;
  struct Parts;
  std::unique_ptr<Parts> parts;
  int connection = -1;
};
