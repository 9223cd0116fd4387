// A glance at a history for the list of data sets: read-only, never made,
// and a history in use or of another program said so instead of read.
#include "review/history_summary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/fixture.h"
#include "support/session.h"
#include "review/review.h"

namespace {

namespace fs = std::filesystem;

void Execute(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

TEST(HistorySummary, ReadsAnswersAndWordsDueWithoutMakingOrChangingTheFile) {
  const std::string dir = MakeTempDirectory();
  const std::string name = dir + "/set";
  HistorySummary summary;
  std::string error;
  EXPECT_FALSE(ReadHistorySummary(name + ".rev", 20000, summary, error));
  EXPECT_EQ(error, "no history");
  EXPECT_TRUE(fs::is_empty(dir)) << "nothing made";

  {
    ScopedHeadless headless("");
    OpenHistory(name);
    CloseHistory();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((name + ".rev").c_str(), &db), SQLITE_OK);
  Execute(db,
          "INSERT INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, reps, lapses) VALUES "
          "(1, 1, x'', 1, 5, 19990, 19989, 1, 0), (1, 3, x'', 1, 5, 20000, 19989, 1, 0), "
          "(2, 2, x'', 1, 5, 20001, 19989, 1, 0);"
          "INSERT INTO review(day, word, drill, answer, correct) VALUES (19989, 1, 1, 'a', 1), (19989, 1, 3, 'b', 1), "
          "(19989, 2, 2, 'c', 0), (19990, 1, 1, 'd', 1);");
  sqlite3_close(db);
  const auto bytes = ReadFileBytes(name + ".rev");
  struct Case {
    int32_t today;
    int64_t wordsDue;
  };
  for (Case c : {Case{19989, 0}, Case{19990, 1}, Case{20000, 1}, Case{20001, 2}}) {
    ASSERT_TRUE(ReadHistorySummary(name + ".rev", c.today, summary, error)) << error;
    EXPECT_EQ(summary.answers, 4);
    EXPECT_EQ(summary.wordsDue, c.wordsDue) << c.today;
  }
  EXPECT_EQ(ReadFileBytes(name + ".rev"), bytes);

  // A running Tangocho holds its history locked: the list says so.
  ASSERT_EQ(sqlite3_open((name + ".rev").c_str(), &db), SQLITE_OK);
  Execute(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
  EXPECT_FALSE(ReadHistorySummary(name + ".rev", 20000, summary, error));
  EXPECT_EQ(error, "in use by a running Tangocho");
  sqlite3_close(db);

  // Another program's database, and a file that is no database at all.
  ASSERT_EQ(sqlite3_open((dir + "/other.rev").c_str(), &db), SQLITE_OK);
  Execute(db, "CREATE TABLE card(x); CREATE TABLE review(y);");
  sqlite3_close(db);
  EXPECT_FALSE(ReadHistorySummary(dir + "/other.rev", 20000, summary, error));
  EXPECT_EQ(error, "it is not a review history of Tangocho");
  WriteFileBytes(dir + "/text.rev", std::vector<uint8_t>(2000, 'x'));
  EXPECT_FALSE(ReadHistorySummary(dir + "/text.rev", 20000, summary, error));
  EXPECT_EQ(error, "it is not a review history of Tangocho");
  // A history of ours with code in it (a trigger, a view over its answers)
  // is refused as review refuses it, and left as it is.
  fs::copy_file(name + ".rev", dir + "/hostile.rev");
  ASSERT_EQ(sqlite3_open((dir + "/hostile.rev").c_str(), &db), SQLITE_OK);
  Execute(db, "CREATE VIEW every_answer AS SELECT * FROM review; "
              "CREATE TRIGGER forget AFTER INSERT ON review BEGIN DELETE FROM review; END;");
  sqlite3_close(db);
  const auto hostile = ReadFileBytes(dir + "/hostile.rev");
  EXPECT_FALSE(ReadHistorySummary(dir + "/hostile.rev", 20000, summary, error));
  EXPECT_EQ(error, "it is not a review history of Tangocho");
  EXPECT_EQ(ReadFileBytes(dir + "/hostile.rev"), hostile);
  // A pipe or a folder in its place is said to be one, never waited on.
  ASSERT_EQ(mkfifo((dir + "/pipe.rev").c_str(), 0600), 0);
  EXPECT_FALSE(ReadHistorySummary(dir + "/pipe.rev", 20000, summary, error));
  EXPECT_EQ(error, "it is not a regular file");
  fs::remove(dir + "/pipe.rev");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 4u) << "no journal left beside them";
}

}  // namespace
