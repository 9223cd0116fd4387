// Why a history cannot be used, in the learner's words: what is looked at
// before SQLite opens the file (its kind, its header, whether it and its
// folder can be written), and every failure of SQLite mapped to one of a few
// reasons. SQLite's own texts never reach the screen.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "review/history_store.h"

namespace {

// "Tang", as the header holds it at bytes 68 to 71.
constexpr uint32_t historyApplicationId = 0x54616E67;

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string NotRegular(mode_t mode) {
  const char* kind = S_ISDIR(mode)    ? "a folder"
                     : S_ISFIFO(mode) ? "a named pipe"
                     : S_ISLNK(mode)  ? "a symbolic link"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "a device";
  return std::string("it is not a regular file (it is ") + kind + ")";
}

std::string CannotWrite(int error, bool folder) {
  if (error == EROFS) return "it cannot be written (the disk is read-only)";
  return folder ? "it cannot be written (no permission to write in its folder)"
                : "it cannot be written (no permission to write it)";
}

// Why a file that does not exist cannot be made here.
std::string CannotCreate(const std::string& path) {
  std::string folder = FolderOf(path);
  if (::access(folder.c_str(), F_OK) != 0) return "its folder does not exist";
  if (::access(folder.c_str(), W_OK) != 0) {
    if (errno == EROFS) return "it cannot be created here (the disk is read-only)";
    return "it cannot be opened or created here (no permission to write in its folder)";
  }
  return "";
}

// The header of an SQLite file of ours, when the file holds anything.
void CheckHeader(const std::string& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    if (errno == EACCES) throw HistoryFailure("it cannot be read (no permission to read it)");
    throw HistoryFailure("the disk failed to read or write it");
  }
  uint8_t header[100];
  ssize_t size = ::read(descriptor, header, sizeof header);
  ::close(descriptor);
  if (size < 0) throw HistoryFailure("the disk failed to read or write it");
  if (size == 0) return;  // made empty: the history is made in it
  if (size < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
    throw HistoryFailure(notOurs);
  // Write and read versions: 1, a rollback journal, is all this program
  // writes; 2 (a write-ahead log) was made by another program.
  for (int at : {18, 19}) {
    if (header[at] == 2) throw HistoryFailure(notOurs);
    if (header[at] != 1) throw HistoryFailure(damagedReason);
  }
  uint32_t id = uint32_t{header[68]} << 24 | uint32_t{header[69]} << 16 | uint32_t{header[70]} << 8 | header[71];
  if (id != historyApplicationId) throw HistoryFailure(notOurs);
}

}  // namespace

void CheckHistoryBeforeOpening(const std::string& path, bool& exists) {
  struct stat info {};
  exists = ::lstat(path.c_str(), &info) == 0;
  if (!exists) {
    if (errno != ENOENT) throw HistoryFailure(errno == EACCES ? "it cannot be read (no permission to look into its folder)"
                                                               : "it cannot be opened or created");
    std::string reason = CannotCreate(path);
    if (!reason.empty()) throw HistoryFailure(reason);
    return;
  }
  if (!S_ISREG(info.st_mode)) throw HistoryFailure(NotRegular(info.st_mode));
  std::string journal = path + "-journal";
  struct stat journalInfo {};
  if (::lstat(journal.c_str(), &journalInfo) == 0 && !S_ISREG(journalInfo.st_mode))
    throw HistoryFailure("its journal beside it is not a regular file");
  CheckHeader(path);
  if (::access(path.c_str(), R_OK | W_OK) != 0) throw HistoryFailure(CannotWrite(errno, false));
  // The journal is made beside it at each change.
  if (::access(FolderOf(path).c_str(), W_OK) != 0) throw HistoryFailure(CannotWrite(errno, true));
}

std::string HistoryReason(const SqliteFailure& failure, const std::string& path) {
  switch (failure.code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_IOERR:
      return "the disk failed to read or write it";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      if (::access(path.c_str(), W_OK) != 0) return CannotWrite(errno, false);
      if (::access(FolderOf(path).c_str(), W_OK) != 0) return CannotWrite(errno, true);
      return "it cannot be written";
    case SQLITE_CANTOPEN: {
      struct stat info {};
      if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);
        if (::access(path.c_str(), R_OK | W_OK) != 0) return CannotWrite(errno, false);
      }
      std::string reason = CannotCreate(path);
      return reason.empty() ? "it cannot be opened or created" : reason;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program (another Tangocho?) is using it";
    case SQLITE_NOTADB:
      return notOurs;
    case SQLITE_NOMEM:
      return "out of memory";
    default:
      // SQLITE_CORRUPT, and whatever a file that passed the schema check
      // can still make SQLite say (a constraint, a too big value).
      return damagedReason;
  }
}
