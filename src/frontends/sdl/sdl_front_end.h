#pragma once
// The desktop front end: the virtual PC in a window, with its keyboard and
// speaker, on SDL2.
#include <memory>
#include <string>
#include <vector>

#include "platform/front_end.h"

// Opens the window at this whole scale of 640x480 (0: the largest that fits
// the desktop), full screen if asked. The arguments are the program's, for
// the window title. When no window can be opened, returns nothing and puts
// the reason, one line, in error.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                          std::string& error);
