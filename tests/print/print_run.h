#pragma once
// Runs a print dialogue from the title screen: the list submenu, the entries,
// a key for the closing message (or the menu) and quit.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/session.h"

struct PrintRun {
  SessionResult session;
  std::string directory;
};

// choice is the list submenu's key ('w' or 'k'). With inDirectory the run
// works in the data set's directory under the relative name, so that the
// screen lines are not wrapped by a long path.
inline PrintRun RunListDialogue(const FixtureDataSet& set, char choice, const std::string& entries,
                                const std::string& base, const SessionOptions& options, bool inDirectory) {
  PrintRun run;
  run.directory = MakeTempDirectory();
  std::string name = WriteDataSet(set, run.directory, base);
  std::optional<ScopedCurrentDirectory> here;
  if (inDirectory) here.emplace(run.directory);
  run.session = RunSession(std::string(" l") + choice + entries + " q", {inDirectory ? base : name}, options);
  return run;
}

// The names of the files with this extension in the directory.
inline std::vector<std::string> FilesEndingIn(const std::string& directory, const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(directory))
    if (e.path().extension() == extension) names.push_back(e.path().filename().string());
  return names;
}

// The rows of the first screen that shows this text.
inline std::vector<std::string> ScreenWith(const SessionResult& r, const std::string& text) {
  for (size_t i = 0; i < r.screens.size(); ++i) {
    std::vector<std::string> rows = r.Rows(static_cast<int>(i));
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return rows;
  }
  return {};
}
