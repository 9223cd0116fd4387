/*
 * Writes the two instruction lines shown beneath each menu's options.
 */
#include "common/menu_lines.h"

#include "platform/platform.h"

void WriteChoiceInstructions() {
  WriteLine("  Choose one of the options by typing its first letter, or its number.");
  WriteLine("  Do not press Return.");
}
