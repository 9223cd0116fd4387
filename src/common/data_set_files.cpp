#include "common/data_set_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/records.h"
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
                            const std::string& set, std::string& error) {
  std::error_code fsError;
  std::filesystem::create_directories(learnerDirectory, fsError);
  if (fsError) {
    error = learnerDirectory + ": " + fsError.message();
    return {};
  }
  const std::string name = learnerDirectory + "/" + set;
  const std::string pid = std::to_string(getpid());
  for (const char* extension : extensions) {
    const std::string target = name + extension;
    if (FileExists(target)) continue;
    const std::string part = learnerDirectory + "/." + set + extension + "." + pid + ".part";
    if (!CopyFileBytes(installedDirectory + "/" + set + extension, part, error)) {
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

namespace {

// A name of an installed data set: no folder in it, nor a hidden file.
bool PlainName(const std::string& argument) {
  return !argument.empty() && argument.find('/') == std::string::npos && argument[0] != '.';
}

// The learner's own copy of the installed data set `set`, made when it is
// missing; empty when the program is not installed or has no such set.
std::string LearnerCopyOf(const std::string& set) {
  const std::string installed = InstalledDataDirectory();
  if (installed.empty() || !DataSetPresent(installed + "/" + set)) return {};
  const std::string learner = LearnerDataDirectory();
  if (DataSetPresent(learner + "/" + set)) return learner + "/" + set;
  std::string error;
  std::string name = MakeLearnerCopy(installed, learner, set, error);
  if (name.empty())
    throw ProgramEnd{cannotCreateStatus, "tangocho: cannot copy the data set to " + learner + ": " + error};
  return name;
}

}  // namespace

std::string ChooseDataSetName(const std::string& argument) {
  if (!argument.empty() && DataSetPresent(argument)) return argument;
  if (PlainName(argument)) {
    std::string copy = LearnerCopyOf(argument);
    if (!copy.empty()) return copy;
  }
  if (DataSetPresent("busy")) return "busy";
  if (!argument.empty()) return {};
  return LearnerCopyOf("busy");
}

std::string DescribeFallBack(const std::string& argument) {
  return "tangocho: " + argument + ".*: not found; opening busy.* instead";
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
  line += fileNames("busy") + " in " + (error ? std::string(".") : here);
  if (PlainName(argument) && !InstalledDataDirectory().empty())
    line += "; no data set " + argument + " is installed (tangocho --list)";
  return line;
}

std::vector<std::string> DataSetsIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::filesystem::path& path = entry->path();
    if (path.extension() != ".cfg") continue;
    const std::string name = path.stem().string();
    if (!name.empty() && name[0] != '.' && DataSetPresent(directory + "/" + name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool CountDataSet(const std::string& name, DataSetCounts& counts) {
  std::ifstream words(name + ".dct", std::ios::binary);
  if (!words) return false;
  counts.words = 0;
  WordRecordBytes word{};
  // Record 0 heads the file; free slots are no words.
  for (bool first = true; words.read(reinterpret_cast<char*>(word.data()), static_cast<std::streamsize>(word.size()));
       first = false)
    if (!first && !IsEmptyEntry(DecodeWordRecord(word))) ++counts.words;
  std::ifstream glyphs(name + ".sym", std::ios::binary);
  if (!glyphs) return false;
  counts.kanji = 0;
  GlyphRecordBytes bytes{};
  while (glyphs.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    // Kanji are numbered; kana and the other glyphs carry their romaji.
    std::string code = DecodeGlyphRecord(bytes).code.Text();
    while (!code.empty() && code.back() == ' ') code.pop_back();
    if (!code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
      ++counts.kanji;
  }
  return true;
}
