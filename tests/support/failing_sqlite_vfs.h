#pragma once
// SQLite's file system made to fail on demand, for tests of a full or
// failing disk: a VFS over the system's one that counts the operations that
// change a file (writes, syncs, cuts) and, from a chosen one on, fails each
// of them with a chosen code, as a disk that has filled up keeps failing.
#include <cstdint>

// Installs the failing VFS as SQLite's default for the scope; nothing fails
// until FailSqliteChangesFrom is called.
class ScopedFailingSqliteVfs {
 public:
  ScopedFailingSqliteVfs();
  ~ScopedFailingSqliteVfs();
  ScopedFailingSqliteVfs(const ScopedFailingSqliteVfs&) = delete;
  ScopedFailingSqliteVfs& operator=(const ScopedFailingSqliteVfs&) = delete;
};

// From the nth changing operation from now on (1 = the next), each fails
// with this SQLite code (SQLITE_FULL, SQLITE_IOERR_WRITE...); 0 stops failing.
void FailSqliteChangesFrom(int64_t operation, int code);
// Changing operations since the failure was last set.
int64_t SqliteChangeCount();
