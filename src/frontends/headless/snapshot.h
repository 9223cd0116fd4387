#pragma once
// Dumps of the virtual screen: the text rows as UTF-8, the graphics texts,
// and the 640x480 picture as PNG.
#include <string>
#include <vector>

#include "platform/virtual_screen.h"

// The 25 text rows, trailing blanks removed.
std::vector<std::string> TextRows(const VirtualScreen& screen);
// "text" and the rows, or "graphics" and one "X Y bitmap|stroked TEXT" line
// per text drawn since the screen was last cleared.
std::string SnapshotText(const VirtualScreen& screen);
// Returns false when the file cannot be written.
bool WritePng(const VirtualScreen& screen, const std::string& path);
