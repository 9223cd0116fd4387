/*
 * Takes the window's Xlib display, window and visual from SDL's window-manager info, makes a
 * graphics context for it, and uses these to copy rectangles of an SDL surface straight into the
 * window. Of must build the object first, because Put reads the Parts it fills in. Put hands the
 * requests to the server with a flush instead of waiting for an answer. Without X11 support in the
 * build, Of gives nothing and Put always fails, so callers keep SDL's own update.
 */
#include "frontends/sdl/sdl_x11_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TANGOCHO_HAVE_X11)
#include <X11/Xutil.h>

struct X11Window::Parts {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
};

std::unique_ptr<X11Window> X11Window::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs info.version filled in with the compiled SDL version before it will
  // answer.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  std::unique_ptr<X11Window> x11(new X11Window);
  x11->parts = std::make_unique<Parts>();
  Parts& p = *x11->parts;
  p.display = info.info.x11.display;
  p.window = info.info.x11.window;
  XWindowAttributes attributes{};
  // If the attributes cannot be read, gc and visual stay null: Connection still works, but every
  // Put returns false.
  if (XGetWindowAttributes(p.display, p.window, &attributes) != 0) {
    p.visual = attributes.visual;
    p.depth = attributes.depth;
    p.gc = XCreateGC(p.display, p.window, 0, nullptr);
  }
  x11->connection = ConnectionNumber(p.display);
  return x11;
}

X11Window::~X11Window() {
  if (parts && parts->gc != nullptr) XFreeGC(parts->display, parts->gc);
}

bool X11Window::Put(SDL_Surface* surface, const SDL_Rect* rects, int count) {
  Parts& p = *parts;
  const SDL_PixelFormat* format = surface->format;
  // The pixels are sent without conversion, so the surface must have 4 bytes per pixel and the
  // same red, green and blue masks as the window's visual.
  if (p.gc == nullptr || p.visual == nullptr || format->BytesPerPixel != 4 || format->Rmask != p.visual->red_mask ||
      format->Gmask != p.visual->green_mask || format->Bmask != p.visual->blue_mask)
    return false;
  // The image points at the surface's own pixels and uses the surface's pitch as its line length,
  // with 32-bit padding; nothing is copied here.
  XImage* image = XCreateImage(p.display, p.visual, static_cast<unsigned>(p.depth), ZPixmap, 0,
                               static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                               static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (image == nullptr) return false;
  // The surface is in this machine's byte order; Xlib converts if the
  // server's differs.
  image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
  // Each rectangle is placed in the window at the same position it has in the surface.
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    XPutImage(p.display, p.window, p.gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
              static_cast<unsigned>(r.h));
  }
  // XFlush sends the queued requests and returns without waiting for the server's reply.
  XFlush(p.display);
  // The pixels are the surface's: the image must not free them.
  image->data = nullptr;
  XDestroyImage(image);
  return true;
}

#else

struct X11Window::Parts {};

std::unique_ptr<X11Window> X11Window::Of(SDL_Window*) { return nullptr; }
X11Window::~X11Window() = default;
bool X11Window::Put(SDL_Surface*, const SDL_Rect*, int) { return false; }

#endif
