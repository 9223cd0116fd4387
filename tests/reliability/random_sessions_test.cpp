// Random sessions: seeded random key sequences over the default data set and
// fixtures. Every session must end in one of the program's defined ways and
// leave every file well-formed. More by hand, e.g. with the environment
// TANGOCHO_SESSIONS=5000 TANGOCHO_SESSION_KEYS=5000 TANGOCHO_SESSION_SEED=7
// and --gtest_filter='RandomSessions.*'; TANGOCHO_REVIEW_SESSIONS (up to 60)
// sets the number of sessions in review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <sqlite3.h>

#include "support/data_set_check.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::strtol(value, nullptr, 10) : fallback;
}

// Keys weighted toward what the screens offer, with Return, Backspace, Esc
// and keys without a character mixed in.
std::string RandomKeys(std::mt19937& random, long count) {
  // q and 9 leave most screens and the program itself: rarer, so that a
  // session goes deep before it ends.
  static const std::string offered = "12345678rjecmslaxwknpyb#5824 6sNPc";
  std::string keys = " ";  // leave the title screen
  std::uniform_int_distribution<int> kind(0, 999);
  for (long i = 0; i < count; ++i) {
    int k = kind(random);
    if (k < 12) {
      keys += "q9"[random() % 2];
    } else if (k < 600) {
      keys += offered[random() % offered.size()];
    } else if (k < 760) {
      keys += "\\r";
    } else if (k < 820) {
      keys += "\\b";
    } else if (k < 822) {
      keys += "\\e";
    } else if (k < 860) {
      static const int scans[] = {0x3B, 0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x49, 0x51, 0x53};
      char hex[12];
      std::snprintf(hex, sizeof hex, "\\x00\\x%02X", scans[random() % 10]);
      keys += hex;
    } else if (k < 880) {
      keys += "\\+" + std::string(1, offered[random() % offered.size()]);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<int>(32 + random() % 95));
      keys += hex;
    }
  }
  return keys;
}

std::string CopyDataSet(const std::string& from, const std::string& directory) {
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"})
    std::filesystem::copy_file(from + ext, directory + "/busy" + ext);
  return directory + "/busy";
}

std::string FixtureSet(const std::string& directory) {
  FixtureDataSet set;
  for (int n = 1; n <= 45; ++n) set.words.push_back(NumberedWord(n));
  set.problems = {NumberedWord(3), NumberedWord(7)};
  set.pageTo = 2;
  for (int i = 1; i <= 30; ++i) set.explanationLines.push_back("Line " + std::to_string(i));
  return WriteDataSet(set, directory);
}

TEST(RandomSessions, EndInADefinedWayAndLeaveEveryFileWellFormed) {
  long sessions = EnvNumber("TANGOCHO_SESSIONS", 200);
  long keysPerSession = EnvNumber("TANGOCHO_SESSION_KEYS", 2000);
  std::mt19937 random(static_cast<uint32_t>(EnvNumber("TANGOCHO_SESSION_SEED", 20261212)));
  std::string busy = std::string(TANGOCHO_SOURCE_DIR) + "/data/busy";
  bool haveBusy = std::filesystem::exists(busy + ".sym");
  long endings[3] = {0, 0, 0};
  long keysRun = 0;
  for (long s = 0; s < sessions; ++s) {
    std::string dir = MakeTempDirectory();
    std::string name = (haveBusy && s % 2 == 0) ? CopyDataSet(busy, dir) : FixtureSet(dir);
    DataSetFiles before = ReadDataSetFiles(name);
    SessionOptions options;
    options.keepScreens = false;
    options.seed = static_cast<uint32_t>(s);
    std::string keys = RandomKeys(random, keysPerSession);
    SessionResult r = RunSession(keys, {name}, options);
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 98) << "session " << s << " ended with " << r.exitCode;
    endings[r.exitCode == 0 ? 0 : (r.exitCode == 98 ? 1 : 2)]++;
    for (const std::string& e : r.events) keysRun += e.rfind("key ", 0) == 0 ? 1 : 0;
    for (const std::string& fault : CheckDataSet(name, before)) ADD_FAILURE() << "session " << s << ": " << fault;
    std::filesystem::remove_all(dir);
    if (HasFailure()) break;
  }
  RecordProperty("orderly_ends", static_cast<int>(endings[0]));
  RecordProperty("keys_ran_out", static_cast<int>(endings[1]));
  std::printf("random sessions: %ld of %ld keys, %ld keys read in all; %ld ended in order, %ld ran out of keys\n",
              sessions, keysPerSession, keysRun, endings[0], endings[1]);
}

// The first value of a statement on the history, read with SQLite alone.
std::string HistoryValue(const std::string& history, const char* sql) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Review chosen first, one session an evening on the same data set, so that
// the history grows and words fall due: every session ends in a defined way,
// the data files stay well-formed and the history whole.
TEST(RandomSessions, InReviewKeepTheHistoryWhole) {
  long sessions = std::min(60L, EnvNumber("TANGOCHO_REVIEW_SESSIONS", 20));
  long keysPerSession = EnvNumber("TANGOCHO_SESSION_KEYS", 2000);
  std::mt19937 random(static_cast<uint32_t>(EnvNumber("TANGOCHO_SESSION_SEED", 20261213)));
  std::string dir = MakeTempDirectory();
  std::string name = FixtureSet(dir);
  for (long s = 0; s < sessions; ++s) {
    DataSetFiles before = ReadDataSetFiles(name);
    SessionOptions options;
    options.keepScreens = false;
    options.seed = static_cast<uint32_t>(s);
    char evening[32];
    std::snprintf(evening, sizeof evening, "2026-%02ld-%02ldT20:00", 11 + (s % 60) / 30, 1 + s % 30);
    options.now = evening;
    std::string keys = " 4r9" + RandomKeys(random, keysPerSession).substr(1);
    SessionResult r = RunSession(keys, {name}, options);
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 98) << "session " << s << " ended with " << r.exitCode;
    for (const std::string& fault : CheckDataSet(name, before)) ADD_FAILURE() << "session " << s << ": " << fault;
    EXPECT_EQ(HistoryValue(name + ".rev", "PRAGMA integrity_check"), "ok") << "session " << s;
    if (HasFailure()) break;
  }
  std::printf("random sessions in review: %ld of %ld keys, %s answers in the history\n", sessions, keysPerSession,
              HistoryValue(name + ".rev", "SELECT count(*) FROM review").c_str());
  std::filesystem::remove_all(dir);
}

}  // namespace
