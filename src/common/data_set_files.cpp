#include "common/data_set_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"

namespace {

constexpr const char* extensions[] = {".cfg", ".dct", ".err", ".sym", ".txt"};
// sysexits' "cannot create": the learner's copy could not be written.
constexpr int cannotCreateStatus = 73;

// Copies the bytes of one file to a new file, flushed to the disk; false
// with the reason in error.
bool CopyFileBytes(const std::string& from, const std::string& to, std::string& error) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    error = from + ": " + std::strerror(errno);
    return false;
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    error = to + ": " + std::strerror(errno);
    close(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      if (!ok) error = from + ": " + std::strerror(errno);
      break;
    }
    for (ssize_t done = 0; done < got && ok;) {
      ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        ok = false;
        error = to + ": " + std::strerror(errno);
      } else {
        done += put;
      }
    }
    if (!ok) break;
  }
  if (ok && fsync(out) != 0) {
    ok = false;
    error = to + ": " + std::strerror(errno);
  }
  close(in);
  if (close(out) != 0 && ok) {
    ok = false;
    error = to + ": " + std::strerror(errno);
  }
  return ok;
}

// Renames the finished copy to its name unless a file of that name has come
// meanwhile (a second program starting at the same moment, which may already
// hold it open): then the copy goes and that file stays.
bool PutInPlace(const std::string& part, const std::string& target) {
  if (renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return unlink(part.c_str()) == 0 || errno == ENOENT;
  // A file system that cannot refuse to replace: the plain rename.
  if (errno == EINVAL || errno == ENOSYS) return rename(part.c_str(), target.c_str()) == 0;
  return false;
}

}  // namespace

bool DataSetPresent(const std::string& name) {
  for (const char* extension : extensions)
    if (!FileExists(name + extension)) return false;
  return true;
}

std::string MakeLearnerCopy(const std::string& installedDirectory, const std::string& learnerDirectory,
                            std::string& error) {
  std::error_code fsError;
  std::filesystem::create_directories(learnerDirectory, fsError);
  if (fsError) {
    error = learnerDirectory + ": " + fsError.message();
    return {};
  }
  const std::string name = learnerDirectory + "/busy";
  const std::string pid = std::to_string(getpid());
  for (const char* extension : extensions) {
    const std::string target = name + extension;
    if (FileExists(target)) continue;
    const std::string part = learnerDirectory + "/.busy" + extension + "." + pid + ".part";
    if (!CopyFileBytes(installedDirectory + "/busy" + extension, part, error)) {
      unlink(part.c_str());
      return {};
    }
    if (!PutInPlace(part, target)) {
      error = target + ": " + std::strerror(errno);
      unlink(part.c_str());
      return {};
    }
  }
  return name;
}

std::string ChooseDataSetName(const std::string& argument) {
  if (DataSetPresent(argument)) return argument;
  if (DataSetPresent("busy")) return "busy";
  if (!argument.empty()) return {};
  const std::string installed = InstalledDataDirectory();
  if (installed.empty() || !DataSetPresent(installed + "/busy")) return {};
  const std::string learner = LearnerDataDirectory();
  if (DataSetPresent(learner + "/busy")) return learner + "/busy";
  std::string error;
  std::string name = MakeLearnerCopy(installed, learner, error);
  if (name.empty())
    throw ProgramEnd{cannotCreateStatus, "tangocho: cannot copy the data set to " + learner + ": " + error};
  return name;
}

std::string DescribeDataSetSearch(const std::string& argument) {
  auto fileNames = [](const std::string& name) {
    std::string list;
    for (const char* extension : extensions) list += (list.empty() ? "" : ", ") + name + extension;
    return list;
  };
  std::error_code error;
  std::string here = std::filesystem::current_path(error).string();
  std::string line = "tangocho: no data set found: looked for ";
  if (!argument.empty()) line += fileNames(argument) + ", then ";
  return line + fileNames("busy") + " in " + (error ? std::string(".") : here);
}
