// Failing file operations: a session that appends problem words, clears the
// problem file, saves a word, saves a glyph, writes both print files and
// saves the settings, run again with each of its file operations failing in
// turn. Each failure must be the file failure stop with its code, and every
// record on the disk must be as it was before the run or as the whole run
// left it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "common/password.h"
#include "common/records.h"
#include "support/data_set_check.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

const char* const sessionKeys =
    " "                                                   // title
    "519"                                                 // record problem words
    "1zzz\\r zzz\\rq "                                      // two wrong answers appended
    "539"                                                 // clear the problem file
    "1zzz\\rq "                                             // one more appended
    "8\\r27\\r5s"                                           // glyph 7 designed and saved
    "37\\rcka\\r\\r\\r\\r\\r\\r\\r\\rkara\\rfrom\\rs"              // word 7 edited and saved
    "q"                                                   // leave authoring
    "lw\\r\\r\\r\\r\\r\\r1\\r\\r "                               // word list file
    "lk\\r\\r\\r\\r\\r1\\r\\r "                                  // kanji chart file
    "411\\r2\\r9"                                          // page range 1 to 2
    "9y";                                                 // quit and save the settings

std::string MakeSet(const std::string& directory) {
  // One password field for every copy, so that the copies are byte-identical.
  static const std::string noPassword = PackPassword("");
  FixtureDataSet set;
  set.passwordField = noPassword;
  for (int n = 1; n <= 25; ++n) {
    FixtureWord w = NumberedWord(n);
    w.reading = "aaa";  // every slot the same reading, so "zzz" is always wrong
    set.words.push_back(w);
  }
  return WriteDataSet(set, directory, "busy");
}

// Records of a file split at the record size; a short tail is its own entry.
std::vector<std::vector<uint8_t>> Split(const std::vector<uint8_t>& bytes, size_t size) {
  std::vector<std::vector<uint8_t>> out;
  for (size_t i = 0; i < bytes.size(); i += size)
    out.emplace_back(bytes.begin() + i, bytes.begin() + std::min(bytes.size(), i + size));
  return out;
}

// Every record is the old or the new one, and the file has one of the two lengths.
void ExpectOldOrNew(const std::vector<uint8_t>& now, const std::vector<uint8_t>& before,
                    const std::vector<uint8_t>& after, size_t size, const std::string& what) {
  EXPECT_TRUE(now.size() == before.size() || now.size() == after.size()) << what << " has a length of its own";
  auto n = Split(now, size), b = Split(before, size), a = Split(after, size);
  for (size_t i = 0; i < n.size(); ++i) {
    bool old = i < b.size() && n[i] == b[i];
    bool fresh = i < a.size() && n[i] == a[i];
    EXPECT_TRUE(old || fresh) << what << " record " << i << " is neither old nor new";
  }
}

TEST(FailingDisk, EveryFailedOperationStopsWithItsCodeAndLeavesOldOrNewRecords) {
  std::string cleanDir = MakeTempDirectory();
  std::string clean = MakeSet(cleanDir);
  DataSetFiles before = ReadDataSetFiles(clean);
  SessionOptions plain;
  plain.keepScreens = false;
  plain.freeDisk = 1 << 30;
  SessionResult whole = [&] {
    ScopedCurrentDirectory here(cleanDir);
    return RunSession(sessionKeys, {"busy"}, plain);
  }();
  ASSERT_EQ(whole.exitCode, 0);
  DataSetFiles after = ReadDataSetFiles(clean);
  ASSERT_NE(after.dct, before.dct);
  ASSERT_NE(after.sym, before.sym);
  ASSERT_NE(after.cfg, before.cfg);
  ASSERT_TRUE(std::filesystem::exists(cleanDir + "/busy1.wrd"));
  ASSERT_TRUE(std::filesystem::exists(cleanDir + "/busy1.cha"));
  ASSERT_GT(whole.fileOperations, 20);

  const int errors[] = {ENOSPC, EIO, EACCES};
  // Which code a failure gives depends on the operation (reading, writing,
  // opening); the mapping itself is tested with the file layer.
  const std::set<int> stopCodes = {2, 3, 5, 100, 101, 103, 106};
  int swept = 0;
  for (int64_t n = 1; n <= whole.fileOperations; ++n) {
    int failErrno = errors[n % 3];
    std::string dir = MakeTempDirectory();
    std::string name = MakeSet(dir);
    SessionOptions options = plain;
    options.failOperation = n;
    options.failErrno = failErrno;
    testing::internal::CaptureStderr();
    SessionResult r = [&] {
      ScopedCurrentDirectory here(dir);
      return RunSession(sessionKeys, {"busy"}, options);
    }();
    std::string err = testing::internal::GetCapturedStderr();
    SCOPED_TRACE("operation " + std::to_string(n) + " of " + std::to_string(whole.fileOperations));
    EXPECT_EQ(stopCodes.count(r.exitCode), 1u) << r.exitCode;
    EXPECT_EQ(err.rfind("Runtime error " + std::to_string(r.exitCode) + ": ", 0), 0u) << err;
    DataSetFiles now = ReadDataSetFiles(name);
    ExpectOldOrNew(now.cfg, before.cfg, after.cfg, settingsRecordSize, "settings file");
    ExpectOldOrNew(now.dct, before.dct, after.dct, wordRecordSize, "dictionary");
    ExpectOldOrNew(now.sym, before.sym, after.sym, glyphRecordSize, "glyph file");
    for (const std::string& fault : CheckDataSet(name, before)) ADD_FAILURE() << fault;
    std::filesystem::remove_all(dir);
    ++swept;
    if (HasFailure()) break;
  }
  std::printf("failing disk: %d failure points swept\n", swept);
  std::filesystem::remove_all(cleanDir);
}

}  // namespace
