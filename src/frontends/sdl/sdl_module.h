#pragma once
// The window front end as a module of its own (libtangocho-sdl.so beside the
// program), so that only a run that opens a window loads SDL and the
// libraries behind it. The program finds the entry below by name.
#include <string>
#include <vector>

#include "platform/front_end.h"

constexpr const char* windowModuleFile = "libtangocho-sdl.so";
constexpr const char* windowModuleEntry = "TangochoOpenWindow";

// What MakeSdlFrontEnd does, as a plain function that the program looks up:
// the new front end (the caller owns it), or nothing with the reason in error.
using OpenWindowEntry = FrontEnd* (*)(int scale, bool fullscreen, const std::vector<std::string>& arguments,
                                      std::string& error);
