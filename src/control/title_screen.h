#pragma once
// The texts of the title screen.
#include <string>

// Rows 1 to 13: name, authors, version and the description.
void WriteTitleScreen();
// Rows 14 to 17 when no data set is found.
void WriteNotFoundLines();
// Rows 14 to 24: credits and the invitation naming the data set.
void WriteTitleInvitation(const std::string& dataSetName);
// The explanations, offered by 'e' on the title screen.
void RunTitleExplanations();
// The path as the title screen shows it: the home folder as "~", and cut at
// the front to at most width characters.
std::string ShortenedPath(const std::string& path, size_t width);
