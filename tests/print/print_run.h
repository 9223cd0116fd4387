#pragma once
// Runs a print dialogue from the title screen: the list submenu, the entries,
// a key for the closing message (or the menu) and quit.
#include <optional>
#include <string>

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
