#pragma once
// Everything the screens use of the virtual PC.
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/sound_clock.h"
#include "platform/text_screen.h"
#include "platform/virtual_screen.h"

// Back to a PC just switched on: blank text screen, no keys waiting, no
// failure injected. Used at the start of every run.
void ResetPlatform();
