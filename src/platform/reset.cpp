/*
 * Returns screen, keys, file failure injection and test overrides to their starting state.
 */
#include "platform/platform.h"

void ResetPlatform() {
  ResetScreen();
  ResetKeyboard();
  InjectFileFailure(0, 0);
  SetFreeMemoryOverride(std::nullopt);
  SetFreeDiskOverride(std::nullopt);
}
