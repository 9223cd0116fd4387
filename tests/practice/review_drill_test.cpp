// A drill in review, headless on a virtual clock: the header, the answer in
// the history on disk before its verdict shows, the end when nothing is left
// and the report's line.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "control/run.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/snapshot.h"
#include "platform/platform.h"
#include "practice/drill_support.h"
#include "support/failing_sqlite_vfs.h"
#include "support/forwarding_front_end.h"
#include "support/session.h"

namespace {

const char* const evening = "2026-12-13T20:00";
constexpr int eveningDay = 20800;  // 2026-12-13

std::string MakeSet(int words) {
  FixtureDataSet set;
  for (int n = 1; n <= words; ++n) set.words.push_back(NumberedWord(n));
  return WriteDataSet(set, MakeTempDirectory());
}

struct ReviewRow {
  int day, word, drill, correct;
  std::string answer;
  bool operator==(const ReviewRow&) const = default;
};

std::vector<ReviewRow> ReviewRows(const std::string& history) {
  std::vector<ReviewRow> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open(history.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT day, word, drill, correct, answer FROM review ORDER BY id", -1, &st,
                           nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                        sqlite3_column_int(st, 3), reinterpret_cast<const char*>(sqlite3_column_text(st, 4))});
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// Headless keys, and a copy of the history's files the moment a verdict is
// first drawn: what a program killed then would leave on the disk.
class VerdictWatch final : public ForwardingFrontEnd {
 public:
  VerdictWatch(FrontEnd& wrapped, std::string historyFile, std::string copyDirectory)
      : ForwardingFrontEnd(wrapped), history(std::move(historyFile)), copies(std::move(copyDirectory)) {}
  void ScreenChanged() override {
    if (!copied && Screen().graphicsMode)
      for (const GraphicsText& t : Screen().texts)
        if (t.text == "is correct." || t.text.rfind("is wrong.", 0) == 0) {
          for (const char* tail : {"", "-journal", "-wal"})
            if (std::filesystem::exists(history + tail))
              std::filesystem::copy_file(history + tail, copies + "/copy.rev" + tail);
          copied = true;
          break;
        }
    inner.ScreenChanged();
  }
  bool copied = false;

 private:
  std::string history, copies;
};

// Makes SQLite's writes fail (a full disk) from the moment the learner
// finishes an answer.
class FullDiskAtReturn final : public ForwardingFrontEnd {
 public:
  using ForwardingFrontEnd::ForwardingFrontEnd;
  uint8_t WaitForKey() override {
    uint8_t key = inner.WaitForKey();
    if (key == '\r' && Screen().graphicsMode) FailSqliteChangesFrom(1, SQLITE_FULL);
    return key;
  }
};

TEST(ReviewDrill, TheAnswerIsOnDiskBeforeItsVerdictShows) {
  std::string name = MakeSet(20);
  std::string copies = MakeTempDirectory();
  SessionOptions options;
  options.now = evening;
  std::optional<VerdictWatch> watch;
  options.wrap = [&](FrontEnd& headless) -> FrontEnd& { return watch.emplace(headless, name + ".rev", copies); };
  // Review chosen, the reading drill, four words introduced, one answer; the keys end at the verdict.
  SessionResult r = RunSession(" 4r91    word1\\r", {name}, options);
  EXPECT_EQ(r.exitCode, 98);  // the script ran out while the verdict waited
  ASSERT_TRUE(watch->copied);
  const std::vector<ReviewRow> expected{{eveningDay, 1, 1, 1, "word1"}};
  EXPECT_EQ(ReviewRows(copies + "/copy.rev"), expected);
  EXPECT_EQ(ReviewRows(name + ".rev"), expected);
  const VirtualScreen& question = r.screens.at(9);
  EXPECT_TRUE(HasText(question, 20, 40, GraphicsFont::Bitmap8, "from the words that are due for review."));
  EXPECT_TRUE(HasText(question, 20, 80, GraphicsFont::Bitmap8, "( No. 1 )   still due today: 0   (a new word)"));
  EXPECT_TRUE(HasText(r.Final(), 106, 255, GraphicsFont::Bitmap8, "is correct."));
}

// Two words, asked without introductions: the first answered wrongly comes
// back the same day; once both are answered rightly nothing is left, and the
// drill says why and when the next words are due, and reports the day.
TEST(ReviewDrill, EndsWhenNothingIsLeftAndReportsTheDay) {
  std::string name = MakeSet(2);
  KeyScript k;
  k << " 4r" << "54n\r9" << "91" << "x\r" << "a";
  size_t second = k.Mark();
  k << "word2\r" << "a";
  size_t third = k.Mark();
  k << "word1\r" << "a";
  size_t nothing = k.Mark();
  k << " ";
  size_t report = k.Mark();
  k << " 9";
  SessionOptions options;
  options.now = evening;
  SessionResult r = RunSession(k.text, {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(HasText(r.screens[second], 20, 80, GraphicsFont::Bitmap8, "( No. 2 )   still due today: 1   (a new word)"));
  EXPECT_TRUE(HasText(r.screens[third], 20, 80, GraphicsFont::Bitmap8, "( No. 3 )   still due today: 1"));
  const VirtualScreen& end = r.screens[nothing];
  EXPECT_TRUE(HasText(end, 20, 155, GraphicsFont::Bitmap8,
                      "Every word of this data set has been met, and nothing else is due today."));
  EXPECT_TRUE(HasText(end, 20, 175, GraphicsFont::Bitmap8, "Next due: 2026-12-14 (tomorrow)."));
  EXPECT_TRUE(HasText(end, 20, 390, GraphicsFont::Bitmap8, "Press any key to see the report."));
  auto rows = r.Rows(static_cast<int>(report));
  EXPECT_EQ(rows[3], "  You attempted 3 question(s), of which 2 was/were correct.");
  EXPECT_EQ(rows[4], "  That means you got (about) 67 % right.");
  EXPECT_EQ(rows[5], "  Answers today: 3.  Still due today: 0.  Due tomorrow: 1.");
  EXPECT_EQ(rows[7], "  Press any key to return to the main menu.");
  const std::vector<ReviewRow> expected{
      {eveningDay, 1, 1, 0, "x"}, {eveningDay, 2, 1, 1, "word2"}, {eveningDay, 1, 1, 1, "word1"}};
  EXPECT_EQ(ReviewRows(name + ".rev"), expected);

  // Later the same evening: nothing to ask; no question counted, no share.
  options.now = "2026-12-13T21:00";
  r = RunSession(" 1  9", {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  rows = r.Rows(3);
  EXPECT_EQ(rows[3], "  You attempted 0 question(s), of which 0 was/were correct.");
  EXPECT_EQ(rows[4], "  Answers today: 3.  Still due today: 0.  Due tomorrow: 1.");
}

// An answer that cannot be recorded is not judged: the drill shows the
// failure's line, ends, and the history and the data files stay whole.
TEST(ReviewDrill, AFailureOfTheHistoryEndsTheDrillWithItsLine) {
  std::string name = MakeSet(20);
  ScopedFailingSqliteVfs failing;
  std::vector<std::vector<uint8_t>> files;
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"}) files.push_back(ReadFileBytes(name + ext));
  SessionOptions options;
  options.now = evening;
  std::optional<FullDiskAtReturn> fullDisk;
  options.wrap = [&](FrontEnd& headless) -> FrontEnd& { return fullDisk.emplace(headless); };
  SessionResult r = RunSession(" 4r91word1\\r  9", {name}, options);
  FailSqliteChangesFrom(0, SQLITE_OK);
  EXPECT_EQ(r.exitCode, 0);
  const VirtualScreen& failed = r.screens.at(11);
  EXPECT_TRUE(HasText(failed, 20, 255, GraphicsFont::Bitmap8, std::filesystem::path(name).filename().string() + ".rev: the disk is full"));
  EXPECT_TRUE(HasText(failed, 20, 390, GraphicsFont::Bitmap8, "Press any key to see the report."));
  EXPECT_TRUE(TextsAt(failed, 106, 255).empty());  // no verdict
  auto rows = r.Rows(12);
  EXPECT_EQ(rows[3], "  You attempted 0 question(s), of which 0 was/were correct.");
  EXPECT_TRUE(ReviewRows(name + ".rev").empty());
  size_t i = 0;
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"}) EXPECT_EQ(ReadFileBytes(name + ext), files[i++]) << ext;
}

}  // namespace
