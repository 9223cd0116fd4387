/*
 * Holds one advisory flock for the whole process in a file-scope descriptor. LockForThisRun first
 * drops any earlier lock, then takes an exclusive lock without waiting and retries when a signal
 * interrupts it. Only EWOULDBLOCK reports the file as held elsewhere; every other failure still
 * counts as locked. ReleaseRunLock closes the descriptor, which drops the lock.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {
int lockDescriptor = -1;
}  // namespace

LockOutcome LockForThisRun(const std::string& path) {
  ReleaseRunLock();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LockOutcome::locked;
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0 && errno == EWOULDBLOCK) {
    close(fd);
    return LockOutcome::heldElsewhere;
  }
  if (result != 0) {
    close(fd);
    return LockOutcome::locked;
  }
  lockDescriptor = fd;
  return LockOutcome::locked;
}

void ReleaseRunLock() {
  if (lockDescriptor < 0) return;
  close(lockDescriptor);
  lockDescriptor = -1;
}
