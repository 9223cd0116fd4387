// The module's entry: the window front end, opened for the program that
// loaded this module.
#include "frontends/sdl/sdl_module.h"

#include "frontends/sdl/sdl_front_end.h"

extern "C" FrontEnd* TangochoOpenWindow(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                        std::string& error) {
  return MakeSdlFrontEnd(scale, fullscreen, arguments, error).release();
}
