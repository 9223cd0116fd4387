// The history file: its schema and meta table, an answer on the disk before
// RecordReviewAnswer returns, the lock, and each failure ending in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "review/review_support.h"
#include "support/failing_sqlite_vfs.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

// Every file of the data set's directory and its bytes.
std::map<std::string, std::vector<uint8_t>> DirectoryBytes(const std::string& dataSetName) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(fs::path(dataSetName).parent_path()))
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  return files;
}

// Runs SQL on a file with SQLite alone, as another program would.
void ExecuteOn(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::string OpenFailure(const std::string& dataSetName) {
  try {
    OpenHistory(dataSetName);
  } catch (const HistoryError& error) {
    EXPECT_FALSE(HistoryOpen());
    return error.wholeLine;  // the line of standard error, with the whole path
  }
  return "<opened>";
}

TEST(History, CreatedOnFirstOpenWithItsSchemaAndMeta) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(5));
  EXPECT_FALSE(HistoryExists(name));
  OpenHistory(name);
  EXPECT_TRUE(HistoryExists(name));
  EXPECT_EQ(ReadHistoryMeta("schema_version"), "1");
  EXPECT_EQ(ReadHistoryMeta("desired_retention"), "0.90");
  EXPECT_EQ(ReadHistoryMeta("new_words_per_day"), "20");
  EXPECT_EQ(ReadHistoryMeta("parameters"),
            "0.212,1.2931,2.3065,8.2956,6.4133,0.8334,3.0194,0.001,1.8722,0.1666,0.796,1.4835,0.0614,0.2629,"
            "1.6483,0.6014,1.8729,0.5425,0.0912,0.0658,0.1542");
  EXPECT_EQ(ReadHistoryMeta("source"), std::nullopt);
  WriteHistoryMeta("source", "review");
  CloseHistory();
  OpenHistory(name);
  EXPECT_EQ(ReadHistoryMeta("source"), "review");
  CloseHistory();
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                        "WHERE type = 'table' ORDER BY name)"),
            "card day_total due_total meta page_total review");
}

TEST(History, AnAnswerIsOnTheDiskWhenTheProcessEndsRightAfterIt) {
  ScopedHeadless headless("");
  std::string name = LoadReviewSet(NumberedSet(5));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ends without closing anything, as a program killed after the verdict.
    try {
      OpenHistory(name);
      ReviewChoice choice = ChooseReviewWord(ReviewDrill::reading, 20'799, {0, 0, 0});
      RecordReviewAnswer(ReviewDrill::reading, choice.word, "kana", false, OnDay(20'799, 21, 5), 3250);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(QueryHistory(name + ".rev",
                         "SELECT time || ' ' || day || ' ' || word || ' ' || drill || ' ' || answer || ' ' || correct "
                         "|| ' ' || ifnull(elapsed_days, 'NULL') || ' ' || stability || ' ' || due_day || ' ' || "
                         "answer_ms FROM review"),
            "2026-12-12T21:05:00+01:00 20799 1 1 kana 0 NULL 0.212 20799 3250");
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT word || ' ' || drill || ' ' || reps || ' ' || lapses || ' ' || "
                                        "last_day || ' ' || length(word_key) FROM card"),
            "1 1 1 0 20799 44");
}

TEST(History, HeldLockedWhileOpenAndLockedByAnotherProgram) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(5));
  OpenHistory(name);
  // Another reader is refused while this program has it open.
  EXPECT_NE(QueryHistory(name + ".rev", "SELECT count(*) FROM meta").find("locked"), std::string::npos);
  CloseHistory();
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT count(*) > 0 FROM meta"), "1");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((name + ".rev").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(OpenFailure(name), name + ".rev: another program (another Tangocho?) is using it");
  sqlite3_close(other);
  EXPECT_EQ(OpenFailure(name), "<opened>");
}

// Files that are not a history of ours, or of a newer version: refused, and
// left byte for byte as they were, with the data set's files.
TEST(History, NeverWritesAHistoryItCannotRead) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(5));
  std::string path = name + ".rev";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string line;
  } cases[] = {
      {"garbage",
       [&] {
         std::vector<uint8_t> bytes(3000);
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
         WriteFileBytes(path, bytes);
       },
       path + ": it is not a review history of Tangocho"},
      {"another program's database", [&] { ExecuteOn(path, "CREATE TABLE notes(text TEXT)"); },
       path + ": it is not a review history of Tangocho"},
      {"a newer history",
       [&] {
         OpenHistory(name);
         CloseHistory();
         ExecuteOn(path, "UPDATE meta SET value = '2' WHERE key = 'schema_version'");
       },
       path + ": it was written by a newer Tangocho (history version 2)"},
  };
  for (const auto& c : cases) {
    fs::remove(path);
    c.make();
    auto before = DirectoryBytes(name);
    EXPECT_EQ(OpenFailure(name), c.line) << c.what;
    EXPECT_EQ(DirectoryBytes(name), before) << c.what;
  }
}

TEST(History, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop root's writes";
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(5));
  std::string directory = fs::path(name).parent_path().string();
  chmod(directory.c_str(), 0555);
  std::string line = OpenFailure(name);
  chmod(directory.c_str(), 0755);
  EXPECT_EQ(line, name + ".rev: it cannot be opened or created here (no permission to write in its folder)");
  EXPECT_FALSE(HistoryExists(name));
  // A history there already, in a folder made read-only afterwards.
  OpenHistory(name);
  CloseHistory();
  chmod(directory.c_str(), 0555);
  line = OpenFailure(name);
  chmod(directory.c_str(), 0755);
  EXPECT_EQ(line.substr(0, name.size() + 6), name + ".rev: ") << line;
}

TEST(History, AFullDiskWhenCreatingLeavesNoFile) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  ScopedFailingSqliteVfs failing;
  std::string name = LoadReviewSet(NumberedSet(5));
  FailSqliteChangesFrom(1, SQLITE_FULL);
  EXPECT_EQ(OpenFailure(name), name + ".rev: the disk is full");
  EXPECT_FALSE(HistoryExists(name));
}

// A failure at every step of recording an answer: one line naming the file,
// and the history, opened again, holds the answer whole or not at all; the
// data set's files are never touched.
TEST(History, FailingDiskSweepWhileRecordingAnAnswer) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  ScopedFailingSqliteVfs failing;
  std::string name = LoadReviewSet(NumberedSet(5));
  std::string path = name + ".rev";
  OpenHistory(name);
  Answer(ReviewDrill::reading, 1, true, OnDay(20'000));
  CloseHistory();
  const std::vector<uint8_t> history = ReadFileBytes(path);
  auto dataFiles = DirectoryBytes(name);
  dataFiles.erase(fs::path(path).filename().string());
  // How many changing operations one answer takes.
  OpenHistory(name);
  FailSqliteChangesFrom(0, SQLITE_OK);
  Answer(ReviewDrill::meaning, 3, true, OnDay(20'001));
  int64_t changes = SqliteChangeCount();
  CloseHistory();
  ASSERT_GT(changes, 2);

  int kept = 0;
  for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (int64_t at = 1; at <= changes; ++at) {
      fs::remove(path + "-journal");
      WriteFileBytes(path, history);
      OpenHistory(name);
      FailSqliteChangesFrom(at, code);
      std::string line = "<no failure>";
      try {
        Answer(ReviewDrill::meaning, 3, true, OnDay(20'001));
      } catch (const HistoryError& error) {
        line = error.wholeLine;
      }
      FailSqliteChangesFrom(0, SQLITE_OK);
      CloseHistory();
      if (code == SQLITE_FULL)
        EXPECT_EQ(line, path + ": the disk is full") << "change " << at;
      else
        EXPECT_EQ(line.rfind(path + ": the disk failed to read or write it", 0), 0u) << line << ", change " << at;
      // Opened again, as at the next start: what the journal holds is rolled back.
      OpenHistory(name);
      CloseHistory();
      EXPECT_EQ(QueryHistory(path, "PRAGMA integrity_check"), "ok") << "change " << at;
      std::string answers = QueryHistory(path, "SELECT count(*) FROM review WHERE day = 20001");
      std::string cards = QueryHistory(path, "SELECT count(*) FROM card WHERE drill = 2");
      EXPECT_EQ(answers, cards) << "change " << at;
      EXPECT_TRUE(answers == "0" || answers == "1") << "change " << at;
      kept += answers == "1";
    }
  }
  // Only a failure after the commit (in cleaning up the journal) may leave the answer kept.
  EXPECT_LE(kept, 2);
  for (auto& [file, bytes] : dataFiles)
    EXPECT_EQ(ReadFileBytes((fs::path(path).parent_path() / file).string()), bytes) << file;
}

}  // namespace
