#pragma once
// Running the built programs as a person would from a shell.
#include <string>

// The exit status of a shell command (-1 when it did not run to an end).
int RunCommand(const std::string& command);
// Single-quoted for the shell.
std::string ShellQuote(const std::string& text);
// The built tangocho and the trace checker beside the project's sources
// (empty when the checker is not there).
std::string TangochoBinary();
std::string CheckTraceTool();
std::string ReadTextFile(const std::string& path);
