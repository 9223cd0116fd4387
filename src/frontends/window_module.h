#pragma once
// Opening the window front end from its module, which the program loads only
// when it opens a window.
#include <memory>
#include <string>
#include <vector>

#include "platform/front_end.h"

// Loads libtangocho-sdl.so from the program's own directory and opens the
// window through it. When the module cannot be loaded or no window can be
// opened, returns nothing with the reason, one line, in error. The module
// stays loaded to the end of the process.
std::unique_ptr<FrontEnd> OpenWindowFrontEnd(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                             std::string& error);
