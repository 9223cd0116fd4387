#pragma once
// An advisory lock (flock) that keeps a second program off a file for the
// rest of the run. The kernel drops it when the process ends, however it
// ends, so a lock is never left behind.
#include <string>

enum class LockOutcome {
  locked,        // this run holds the file now
  heldElsewhere  // another process (or another run in this one) holds it
};

// Takes the lock on this file without waiting; a lock this run held before
// is let go first. A file system without locks, or a file that cannot be
// opened, counts as locked: the lock is a courtesy, never a reason to refuse.
LockOutcome LockForThisRun(const std::string& path);
// Lets go of the lock the run holds, if any.
void ReleaseRunLock();
