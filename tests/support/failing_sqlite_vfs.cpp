/*
 * Wraps SQLite's default VFS in one that passes every call through, except that writes,
 * truncations and syncs are counted. Once the count reaches the chosen operation, these calls
 * return the chosen code without reaching the disk. The constructor looks up the system VFS,
 * builds the wrapper and registers it as the default, and the destructor makes the system VFS the
 * default again. FailSqliteChangesFrom arms or disarms the failure and restarts the count. All of
 * this state lives in file-level globals, so two live scopes would share one counter and one
 * setting.
 */
#include "support/failing_sqlite_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// The VFS that was the default when the constructor ran; every forwarded call goes to it.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs failingVfs{};
// 0 means nothing fails; otherwise it is the 1-based count of changes from which each change
// fails.
int64_t failFrom = 0;
int failCode = SQLITE_OK;
// Changes since the last FailSqliteChangesFrom, counted whether they fail or not.
int64_t changes = 0;

// base comes first so SQLite's sqlite3_file pointer can be cast to this struct, and the system
// VFS's own file object sits directly after it in the same block.
struct FailingFile {
  sqlite3_file base;
  sqlite3_file* real;
};

// Gives the system file that lies behind the wrapper.
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FailingFile*>(file)->real; }

// Counts a changing operation; its failure code, or SQLITE_OK.
int CountChange() {
  // After FailSqliteChangesFrom(3, SQLITE_FULL), the first two changes pass, and the third and
  // every later one return SQLITE_FULL while the count keeps rising.
  ++changes;
  return failFrom > 0 && changes >= failFrom ? failCode : SQLITE_OK;
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // The change is counted before the real write, so a failed write still counts and leaves the
  // file untouched.
  int code = CountChange();
  return code != SQLITE_OK ? code : Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  int code = CountChange();
  return code != SQLITE_OK ? code : Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  int code = CountChange();
  return code != SQLITE_OK ? code : Real(file)->pMethods->xSync(Real(file), flags);
}
// Size queries, locks and file controls pass straight through and are not counted.
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }

// Version 1 methods only: no memory mapping and no write-ahead log, so
// every change goes through Write, Truncate or Sync.
const sqlite3_io_methods failingMethods = {
    1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// SQLite hands over szOsFile bytes, and the system file is opened in the part after FailingFile.
// pMethods is set only when the inner open set its own, so a file whose inner open left none is
// never closed through the wrapper.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapped = reinterpret_cast<FailingFile*>(file);
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  wrapped->base.pMethods = nullptr;
  int code = systemVfs->xOpen(systemVfs, name, wrapped->real, flags, outFlags);
  if (code == SQLITE_OK && wrapped->real->pMethods) wrapped->base.pMethods = &failingMethods;
  return code;
}
// Deletion and the other VFS-level calls are forwarded and never made to fail, so journals can
// still be removed.
int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
  return systemVfs->xDelete(systemVfs, name, syncDirectory);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return systemVfs->xAccess(systemVfs, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return systemVfs->xFullPathname(systemVfs, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return systemVfs->xRandomness(systemVfs, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return systemVfs->xSleep(systemVfs, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return systemVfs->xCurrentTime(systemVfs, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return systemVfs->xGetLastError(systemVfs, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return systemVfs->xCurrentTimeInt64(systemVfs, out); }

}  // namespace

ScopedFailingSqliteVfs::ScopedFailingSqliteVfs() {
  // SQLite is initialised first so that sqlite3_vfs_find returns the built-in default.
  sqlite3_initialize();
  systemVfs = sqlite3_vfs_find(nullptr);
  failingVfs = sqlite3_vfs{};
  // Version 2 is the one that carries xCurrentTimeInt64; none of the system-call hooks are set.
  failingVfs.iVersion = 2;
  // Space for the wrapper followed by the system VFS's file object, as Open expects.
  failingVfs.szOsFile = static_cast<int>(sizeof(FailingFile)) + systemVfs->szOsFile;
  failingVfs.mxPathname = systemVfs->mxPathname;
  failingVfs.zName = "tangocho-failing";
  failingVfs.xOpen = Open;
  failingVfs.xDelete = Delete;
  failingVfs.xAccess = Access;
  failingVfs.xFullPathname = FullPathname;
  failingVfs.xRandomness = Randomness;
  failingVfs.xSleep = Sleep;
  failingVfs.xCurrentTime = CurrentTime;
  failingVfs.xGetLastError = GetLastError;
  failingVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // Each new scope starts disarmed with a zero count.
  FailSqliteChangesFrom(0, SQLITE_OK);
  // The flag 1 makes this the default VFS for connections opened afterwards.
  sqlite3_vfs_register(&failingVfs, 1);
}

ScopedFailingSqliteVfs::~ScopedFailingSqliteVfs() {
  // Registering the system VFS again with flag 1 makes it the default once more.
  sqlite3_vfs_unregister(&failingVfs);
  sqlite3_vfs_register(systemVfs, 1);
  FailSqliteChangesFrom(0, SQLITE_OK);
}

// An operation of 1 fails the very next change, and changing the setting restarts the count.
void FailSqliteChangesFrom(int64_t operation, int code) {
  failFrom = operation;
  failCode = code;
  changes = 0;
}

int64_t SqliteChangeCount() { return changes; }
