#pragma once
// What the two print files share: the free-space rule, the parameter
// dialogue, the file name and the end of the file.
#include <optional>
#include <string>
#include <string_view>

// The free space of the file system that will hold the print file; below
// 80000 bytes (or when it cannot be told) the message, the beep and one key.
bool EnoughDiskSpaceForPrintFile();

// Writes the prompt as a line and reads the entry echoed at column 62 of the
// prompt's row.
std::string AskPrintEntry(std::string_view prompt, int maximum);

// A number parameter: the entry converted by the number rule, the default
// for an empty entry. Nothing when the dialogue ends (an entry that is not a
// number, or an empty one without a default).
std::optional<int> ReadPrintNumber(std::string_view prompt, int maximum, std::optional<int> defaultValue,
                                   std::string* typed = nullptr);

// The prompt of the printer control codes, shared by both files.
extern const std::string_view controlCodesPrompt;

// The directory part of the data-set name, the first four characters of its
// base name (underscores for missing ones) and the entry exactly as typed.
std::string PrintFileBaseName(const std::string& entry);

// Writes the "is being written" line and creates printFile as base + extension.
void CreatePrintFile(const std::string& base, const std::string& extension);

// FF, close, and the closing lines with one key.
void FinishPrintFile();
