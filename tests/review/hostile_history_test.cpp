// A history from anywhere: files made or damaged by others are refused with
// one line of ours before anything is written, within moments; values out
// of range in a history that passes are made again from its answers.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "review/card_replay.h"
#include "review/chart_drawing.h"
#include "review/progress_screen.h"
#include "review/review_support.h"
#include "glyphs/glyphs.h"
#include "practice/drill_support.h"
#include "platform/platform.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<uint8_t>> DirectoryBytes(const std::string& dataSetName) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(fs::path(dataSetName).parent_path()))
    if (entry.is_regular_file() && !entry.is_symlink())
      files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  return files;
}

void ExecuteOn(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << "\n" << sql;
  sqlite3_close(db);
}

// Opens the history in a child process, answers one word of each drill and
// gathers the progress figures there; returns its line (or "<opened>"), or
// "<hung>" when it has not ended within five seconds.
std::string OpenAndAnswerWithin(const std::string& name) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "<no pipe>";
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string line = "<opened>";
    try {
      OpenHistory(name);
      if (auto notice = TakeHistoryNotice()) line = *notice;
      for (ReviewDrill drill : {ReviewDrill::reading, ReviewDrill::meaning, ReviewDrill::japaneseWord}) {
        ReviewChoice choice = ChooseReviewWord(drill, 20'100, {0, 0, 0});
        if (choice.word != 0) RecordReviewAnswer(drill, choice.word, "x", true, OnDay(20'100), 2000);
      }
      GatherProgress(20'100);
    } catch (const HistoryError& error) {
      line = error.what();
    }
    CloseHistory();
    ssize_t written = write(pipeEnds[1], line.data(), line.size());
    _exit(written < 0 ? 2 : 0);
  }
  close(pipeEnds[1]);
  pollfd wait{pipeEnds[0], POLLIN, 0};
  std::string line;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
      kill(child, SIGKILL);
      line = "<hung>";
      break;
    }
    char buffer[256];
    ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return line;
}

// A history of a few answers on days 20000 and 20010.
void MakeHistory(const std::string& name) {
  OpenHistory(name);
  for (int16_t word = 1; word <= 4; ++word) Answer(ReviewDrill::reading, word, word % 2 == 1, OnDay(20'000));
  Answer(ReviewDrill::reading, 1, true, OnDay(20'010));
  Answer(ReviewDrill::meaning, 2, false, OnDay(20'010));
  CloseHistory();
}

TEST(HostileHistory, RefusedBeforeAnyWriteWithOneLineOfOurs) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(20));
  const std::string path = name + ".rev";
  const std::string shown = fs::path(path).filename().string() + ": ";
  const std::string notOurs = shown + "it is not a review history of Tangocho";
  const std::string damaged = shown + "it is damaged and cannot be read";
  const std::string elsewhere = fs::path(name).parent_path().string() + "/elsewhere";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string line;
  } cases[] = {
      {"a trigger that never ends",
       [&] { ExecuteOn(path, "CREATE TRIGGER t AFTER INSERT ON meta BEGIN INSERT INTO meta VALUES (random(), 1); END"); },
       notOurs},
      {"a trigger deleting the answers",
       [&] { ExecuteOn(path, "CREATE TRIGGER t AFTER INSERT ON review BEGIN DELETE FROM review WHERE id < new.id; END"); },
       notOurs},
      {"a view for the card table",
       [&] { ExecuteOn(path, "DROP TABLE card; CREATE VIEW card AS SELECT * FROM review"); }, notOurs},
      {"a card table without its primary key",
       [&] {
         ExecuteOn(path, "CREATE TABLE c2 AS SELECT * FROM card; DROP TABLE card; ALTER TABLE c2 RENAME TO card; "
                         "CREATE INDEX card_due ON card(drill, due_day, last_day, stability, word)");
       },
       notOurs},
      {"an extra column", [&] { ExecuteOn(path, "ALTER TABLE review ADD COLUMN note TEXT"); }, notOurs},
      {"an extra index", [&] { ExecuteOn(path, "CREATE INDEX extra ON review(word)"); }, notOurs},
      {"a column missing", [&] { ExecuteOn(path, "ALTER TABLE card DROP COLUMN lapses"); }, notOurs},
      {"a newer version", [&] { ExecuteOn(path, "UPDATE meta SET value = '7' WHERE key = 'schema_version'"); },
       shown + "it was written by a newer Tangocho (history version 7)"},
      {"a version that is no number",
       [&] { ExecuteOn(path, "UPDATE meta SET value = '1x' WHERE key = 'schema_version'"); }, notOurs},
      {"another program's database",
       [&] {
         fs::remove(path);
         ExecuteOn(path, "CREATE TABLE notes(text TEXT)");
       },
       notOurs},
      {"a write-ahead log", [&] { ExecuteOn(path, "PRAGMA journal_mode = WAL"); }, notOurs},
      {"a header write version of 3",
       [&] {
         auto bytes = ReadFileBytes(path);
         bytes[18] = 3;
         WriteFileBytes(path, bytes);
       },
       damaged},
      {"cut in half",
       [&] {
         auto bytes = ReadFileBytes(path);
         bytes.resize(bytes.size() / 2);
         WriteFileBytes(path, bytes);
       },
       damaged},
      {"garbage", [&] { WriteFileBytes(path, std::vector<uint8_t>(5000, 'g')); }, notOurs},
      {"a page of answers damaged",
       [&] {
         size_t page = std::stoul(QueryHistory(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'review'"));
         auto bytes = ReadFileBytes(path);
         bytes[(page - 1) * 4096 + 3] = 0xff;  // a count of cells far beyond the page
         bytes[(page - 1) * 4096 + 4] = 0xff;
         WriteFileBytes(path, bytes);
       },
       damaged},
      {"a named pipe",
       [&] {
         fs::remove(path);
         mkfifo(path.c_str(), 0644);
       },
       shown + "it is not a regular file (it is a named pipe)"},
      {"a folder",
       [&] {
         fs::remove(path);
         fs::create_directory(path);
       },
       shown + "it is not a regular file (it is a folder)"},
      {"a link to another file",
       [&] {
         fs::remove(path);
         WriteFileBytes(elsewhere, {'k', 'e', 'e', 'p'});
         fs::create_symlink(elsewhere, path);
       },
       shown + "it is not a regular file (it is a symbolic link)"},
      {"a dangling link",
       [&] {
         fs::remove(path);
         fs::create_symlink(elsewhere + "-none", path);
       },
       shown + "it is not a regular file (it is a symbolic link)"},
  };
  for (const auto& c : cases) {
    fs::remove_all(path);
    fs::remove(elsewhere);
    MakeHistory(name);
    c.make();
    auto before = DirectoryBytes(name);
    EXPECT_EQ(OpenAndAnswerWithin(name), c.line) << c.what;
    EXPECT_EQ(DirectoryBytes(name), before) << c.what;
    EXPECT_FALSE(fs::exists(elsewhere + "-none")) << c.what;
  }
  fs::remove_all(path);
}

// A history that passes and needs nothing made again is not written at all
// by its opening (not even its change counter); the whole path of a
// failure goes to standard error, the screen's line names the file alone.
TEST(HostileHistory, OpeningWritesNothingAndFailuresNameTheWholePathOnStandardError) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(20));
  const std::string path = name + ".rev";
  MakeHistory(name);
  const auto before = ReadFileBytes(path);
  OpenHistory(name);
  EXPECT_EQ(TakeHistoryNotice(), std::nullopt);
  GatherProgress(20'010);
  CloseHistory();
  EXPECT_EQ(ReadFileBytes(path), before);

  ExecuteOn(path, "CREATE VIEW v AS SELECT 1");
  testing::internal::CaptureStderr();
  std::string line;
  try {
    OpenHistory(name);
  } catch (const HistoryError& error) {
    line = error.what();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tangocho: " + path + ": it is not a review history of Tangocho\n");
  EXPECT_EQ(line, fs::path(path).filename().string() + ": it is not a review history of Tangocho");
}

TEST(HostileHistory, ALongLineIsWrappedNeverCut) {
  const struct {
    const char* line;
    size_t width;
    std::vector<std::string> rows;
  } cases[] = {
      {"busy.rev: the disk is full", 40, {"busy.rev: the disk is full"}},
      {"busy.rev: it is damaged and cannot be read", 20, {"busy.rev: it is", "damaged and cannot", "be read"}},
      {"a-very-long-data-set-name.rev: full", 10, {"a-very-lon", "g-data-set", "-name.rev:", "full"}},
  };
  for (const auto& c : cases) EXPECT_EQ(HistoryLineRows(c.line, c.width), c.rows) << c.line;
}

// Values out of range in a history that passes: cards made again from their
// answers (one line says so), totals made again; nothing out of range is
// written, and the next answer goes on from the replayed card.
TEST(HostileHistory, CardsOutOfRangeAreRebuiltFromTheirAnswers) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(20));
  const std::string path = name + ".rev";
  MakeHistory(name);
  const std::string cards =
      "SELECT group_concat(printf('%d:%d %.6f %.6f %d %d %d %d', word, drill, stability, difficulty, due_day, "
      "last_day, reps, lapses), ' ') FROM (SELECT * FROM card WHERE NOT (word = 4 AND drill = 1) ORDER BY 1, 2)";
  const std::string whole = QueryHistory(path, cards);
  ExecuteOn(path,
            "UPDATE card SET stability = NULL, due_day = -2147462845 WHERE word = 1 AND drill = 1;"
            "UPDATE card SET stability = 'abc' WHERE word = 2 AND drill = 1;"
            "UPDATE card SET difficulty = 0, reps = -3 WHERE word = 2 AND drill = 2;"
            "UPDATE card SET last_day = -2147483000 WHERE word = 3 AND drill = 1;"
            // its answers out of range too: it starts again as new
            "UPDATE review SET day = 99999999 WHERE word = 4 AND drill = 1;"
            "UPDATE card SET stability = 0 WHERE word = 4 AND drill = 1;"
            "UPDATE day_total SET right = -5, answer_ms = 9000000000000000000;"
            // two answer times whose sum overflows 64 bits: not counted
            "UPDATE review SET answer_ms = 9000000000000000000 WHERE id <= 2;");
  OpenHistory(name);
  EXPECT_EQ(TakeHistoryNotice(), fs::path(path).filename().string() +
                                     ": 5 cards were damaged and have been rebuilt from their answers "
                                     "(1 had none left and is new again)");
  EXPECT_EQ(TakeHistoryNotice(), std::nullopt);  // said once
  EXPECT_EQ(QueryHistory(path, cards), "<error: database is locked>");
  CloseHistory();
  EXPECT_EQ(QueryHistory(path, cards), whole);
  EXPECT_EQ(QueryHistory(path, "SELECT count(*) FROM card WHERE word = 4 AND drill = 1"), "0");
  EXPECT_EQ(QueryHistory(path, "SELECT min(right) >= 0 AND max(answer_ms) < 2147483648 FROM day_total"), "1");
  // Opened again: nothing more to say.
  OpenHistory(name);
  EXPECT_EQ(TakeHistoryNotice(), std::nullopt);
  // The stability-NULL card answers as the replay of its answers says.
  Answer(ReviewDrill::reading, 1, true, OnDay(20'030));
  const ReplayedAnswer answers[] = {{20'000, true, true}, {20'010, true, false}, {20'030, true, false}};
  std::optional<ReplayedCard> replayed = ReplayCard(answers);
  ASSERT_TRUE(replayed);
  CloseHistory();
  char expected[96];
  std::snprintf(expected, sizeof expected, "%.6f %.6f %d %d %lld", replayed->memory.stability,
                replayed->memory.difficulty, replayed->dueDay, replayed->lastDay, static_cast<long long>(replayed->reps));
  EXPECT_EQ(QueryHistory(path, "SELECT printf('%.6f %.6f %d %d %d', stability, difficulty, due_day, last_day, reps) "
                               "FROM card WHERE word = 1 AND drill = 1"),
            expected);
  EXPECT_GT(replayed->dueDay, 20'030);
}

// The line of rebuilt cards at start-up, once, on the text screen; the run goes on.
TEST(HostileHistory, RebuiltCardsAreSaidOnceAtStartUp) {
  std::string name;
  {
    ScopedHeadless headless("");
    ScopedHistoryClose closing;
    name = LoadReviewSet(NumberedSet(20));
    MakeHistory(name);
  }
  ExecuteOn(name + ".rev", "UPDATE card SET stability = -5 WHERE word = 1 AND drill = 1");
  KeyScript k;
  k << " ";
  size_t atStart = k.Mark();
  k << "k";
  size_t menu = k.Mark();
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(atStart));
  EXPECT_EQ(rows[4], "  " + fs::path(name).filename().string() +
                         ".rev: 1 card was damaged and has been rebuilt from its answers");
  EXPECT_EQ(rows[5], "  Press any key to continue.");
  EXPECT_NE(r.Rows(static_cast<int>(menu))[4], rows[4]);
  // Said once: the next start has nothing to say.
  SessionResult again = RunSession(k.text, {name});
  EXPECT_NE(again.Rows(static_cast<int>(atStart))[4], rows[4]);
}

// Running totals at the top of their range: the figures and the screen are
// drawn without an overflow, each figure held at the largest an int shows.
TEST(HostileHistory, ProgressOverTotalsAtTheirLargest) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(20));
  const std::string path = name + ".rev";
  MakeHistory(name);
  ExecuteOn(path,
            "INSERT OR REPLACE INTO day_total VALUES (20100, 1, 2147483647, 2147483647, 2147483647, 2147483647, "
            "2147483647), (20100, 2, 2147483647, 2147483647, 0, 0, 2147483647), (20099, 3, 2147483647, 0, 0, 0, 0);"
            "INSERT OR REPLACE INTO due_total VALUES (1, 20101, 0, 2147483647), (2, 20101, 1, 2147483647), "
            "(1, 20000, 1, 2147483647), (1, 20000, 0, 2147483647);"
            "INSERT OR REPLACE INTO page_total VALUES (1, 1, 2147483647), (1, 2, 2147483647);");
  OpenHistory(name);
  EXPECT_EQ(TakeHistoryNotice(), std::nullopt);
  ProgressFigures f = GatherProgress(20'100);
  EXPECT_EQ(f.answersToday, INT_MAX);
  EXPECT_EQ(f.answersPerDay[29].right, INT_MAX);
  EXPECT_EQ(f.answersPerDay[28].right, INT_MAX);
  EXPECT_EQ(f.duePerDay[0], INT_MAX);
  EXPECT_EQ(f.drills[0].young, INT_MAX);
  EXPECT_EQ(f.drills[1].mature, INT_MAX);
  EXPECT_EQ(f.drills[0].unmetWords, 0);
  EXPECT_EQ(f.minutesToday, 71583);  // two days' worth of 2^31 - 1 ms
  SetGraphicColours();
  DrawProgress(f, 20'100);
  // The answers chart's scale: two counts of 2^31 - 1 in one column, top and middle;
  int scaleLabels = 0;
  for (const GraphicsText& t : Screen().texts) scaleLabels += t.text == "5000000000" || t.text == "2500000000";
  EXPECT_EQ(scaleLabels, 4);  // and the due chart's, at one count of 2^31 - 1
  EXPECT_EQ(ChartScaleTop(INT_MAX), 5'000'000'000);
  EXPECT_EQ(ChartScaleTop(int64_t{INT_MAX} * 2), 5'000'000'000);
  EXPECT_EQ(ChartScaleTop(INT64_MAX), 5'000'000'000'000'000'000);
  CloseHistory();
}

// A card whose word was emptied, changed or cut off the dictionary is
// neither asked nor counted as due; it stays in the history.
TEST(HostileHistory, CardsOfWordsNoLongerThereAreNeitherAskedNorCounted) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(20));
  const std::string path = name + ".rev";
  OpenHistory(name);
  Answer(ReviewDrill::reading, 3, false, OnDay(20'000));
  Answer(ReviewDrill::reading, 5, false, OnDay(20'000));
  CloseHistory();
  // Word 3's card made for another record, word 5's for one past the end.
  // (and the totals made again at opening, as the card moved).
  ExecuteOn(path, "UPDATE card SET word_key = zeroblob(44) WHERE word = 3; UPDATE card SET word = 400 WHERE word = 5;"
                  "UPDATE meta SET value = '0' WHERE key = 'totals_through'");
  OpenHistory(name);
  EXPECT_EQ(CardsDueOnDay(20'001), 0);
  EXPECT_EQ(NextDueDay(ReviewDrill::reading, 19'990), std::nullopt);
  ReviewChoice choice = ChooseReviewWord(ReviewDrill::reading, 20'001, {0, 0, 0});
  EXPECT_EQ(choice.dueLeft, 0);
  EXPECT_TRUE(choice.isNew);
  EXPECT_EQ(choice.word, 1);
  ProgressFigures f = GatherProgress(20'001);
  EXPECT_EQ(f.drills[0].dueToday, 0);
  // Answered as the new word it is, its card counts again.
  Answer(ReviewDrill::reading, 3, false, OnDay(20'001));
  EXPECT_EQ(GatherProgress(20'001).drills[0].dueToday, 1);
  EXPECT_EQ(CardsDueOnDay(20'001), 1);
  CloseHistory();
  EXPECT_EQ(QueryHistory(path, "SELECT count(*) FROM card"), "2");
  EXPECT_EQ(QueryHistory(path, "SELECT count(*) FROM review"), "3");
}

// The report's "Due tomorrow" passes over a card whose word is gone, as the
// due counts of today do.
TEST(HostileHistory, DueTomorrowCountsOnlyCardsThatCanBeAsked) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(20));
  const std::string path = name + ".rev";
  OpenHistory(name);
  Answer(ReviewDrill::reading, 6, true, OnDay(19'999));
  Answer(ReviewDrill::reading, 7, true, OnDay(19'999));
  CloseHistory();
  ExecuteOn(path, "UPDATE card SET word_key = zeroblob(44) WHERE word = 6");
  EXPECT_EQ(QueryHistory(path, "SELECT count(*) FROM card WHERE due_day = 20001"), "2");
  OpenHistory(name);
  EXPECT_EQ(CountReviewDay(ReviewDrill::reading, 20'000).dueTomorrow, 1);
  CloseHistory();
}

}  // namespace
