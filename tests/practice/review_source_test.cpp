// Review as the source of the drills' words: the practice-source screen, the
// main menu's setting line, the history made on first choice only and the
// choice kept for the next start; a history that cannot be read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "practice/drill_support.h"
#include "support/session.h"

namespace {

const std::string optionTwo = "  2)   Practise and show words from those pages";
const std::string optionFour = "  4)   Review the words that are due";
const std::string reviewSetting = "       (present setting:  review the words that are due)";
const std::string pagesSetting = "       (present setting:  from page 1 to page 1)";

std::string MakeSet() {
  FixtureDataSet set;
  for (int n = 1; n <= 20; ++n) set.words.push_back(NumberedWord(n));
  return WriteDataSet(set, MakeTempDirectory());
}

// A value of the history's meta table, read with SQLite itself.
std::string MetaValue(const std::string& history, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "(none)";
  if (sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

TEST(ReviewSource, ChoosingReviewMakesTheHistoryAndTheNextStartKeepsIt) {
  std::string name = MakeSet();
  // A run that does not choose review makes no history.
  EXPECT_EQ(RunSession(" 9", {name}).exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(name + ".rev"));

  KeyScript k;
  k << " 4";
  size_t menu = k.Mark();
  k << "r";
  size_t chosen = k.Mark();
  k << "9";
  size_t mainMenu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(menu));
  EXPECT_EQ(rows[15], PadText(optionTwo, 55) + "x");
  EXPECT_EQ(rows[19], optionFour);  // window row 8
  EXPECT_EQ(rows[21], "  9)   Quit");  // window row 10
  rows = r.Rows(static_cast<int>(chosen));
  EXPECT_EQ(rows[15], optionTwo);
  EXPECT_EQ(rows[19], PadText(optionFour, 55) + "x");
  EXPECT_EQ(r.Rows(static_cast<int>(mainMenu))[11], reviewSetting);
  EXPECT_EQ(r.Count("tone 640"), 0);
  EXPECT_EQ(MetaValue(name + ".rev", "source"), "review");

  // The next start finds review chosen; pages (key 2) switch it back.
  r = RunSession(" 4", {name});
  EXPECT_EQ(r.Rows(1)[11], reviewSetting);
  EXPECT_EQ(r.Rows(2)[19], PadText(optionFour, 55) + "x");
  r = RunSession(" 4299", {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(3)[15], PadText(optionTwo, 55) + "x");
  EXPECT_EQ(MetaValue(name + ".rev", "source"), "pages");
  EXPECT_EQ(RunSession(" 9", {name}).Rows(1)[11], pagesSetting);
}

// Not a history of ours: one line naming the file, at start-up and where
// review is chosen; the file and the five data files stay as they were.
TEST(ReviewSource, AHistoryThatCannotBeReadIsShownAndLeftAlone) {
  std::string name = MakeSet();
  std::vector<uint8_t> garbage(4096, 'g');
  WriteFileBytes(name + ".rev", garbage);
  std::vector<std::vector<uint8_t>> files;
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"}) files.push_back(ReadFileBytes(name + ext));

  KeyScript k;
  k << " ";
  size_t atStart = k.Mark();
  k << "k";
  size_t firstMenu = k.Mark();
  k << "4r";
  size_t message = k.Mark();
  k << "k";
  size_t menu = k.Mark();
  k << "9";
  size_t mainMenu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  const std::string prefix = std::filesystem::path(name).filename().string() + ".rev: ";
  auto rows = r.Rows(static_cast<int>(atStart));
  EXPECT_EQ(rows[4].substr(0, 2 + prefix.size()), "  " + prefix);
  EXPECT_EQ(rows[5], "  Press any key to continue.");
  EXPECT_EQ(r.Rows(static_cast<int>(firstMenu))[11], pagesSetting);
  rows = r.Rows(static_cast<int>(message));
  EXPECT_EQ(rows[22].substr(0, 7 + prefix.size()), "       " + prefix);
  EXPECT_EQ(rows[23], "       Press any key to continue.");
  EXPECT_EQ(r.Count("tone 640"), 2);
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[15], PadText(optionTwo, 55) + "x");
  EXPECT_EQ(r.Rows(static_cast<int>(mainMenu))[11], pagesSetting);
  EXPECT_EQ(ReadFileBytes(name + ".rev"), garbage);
  size_t i = 0;
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"}) EXPECT_EQ(ReadFileBytes(name + ext), files[i++]) << ext;
}

}  // namespace
