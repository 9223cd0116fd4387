// Verdicts in review: readings judged as kana, another word with the asked
// meaning asked again without a verdict, the learner's overrule with "!",
// the whole word after each verdict; and pages judged as before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "control/run.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/snapshot.h"
#include "platform/platform.h"
#include "practice/drill_support.h"
#include "review/review_support.h"
#include "support/failing_sqlite_vfs.h"
#include "support/forwarding_front_end.h"
#include "support/process.h"
#include "support/session.h"

namespace {

const char* const evening = "2026-12-13T20:00";
const std::string offer = "Press ! if you were right after all.";

FixtureWord Word(int glyph, const std::string& reading, const std::string& meaning) {
  FixtureWord word = NumberedWord(glyph);
  word.reading = reading;
  word.meaning = meaning;
  return word;
}

// Keys that choose review as the source (after the title's space), with new
// words asked at once rather than introduced first.
std::string ReviewKeys() { return " 4r54n\r99"; }

// Every row of a query on a history, one line each, columns split by spaces.
std::string Rows(const std::string& history, const std::string& select) {
  return QueryHistory(history, "SELECT group_concat(line, char(10)) FROM (" + select + ")");
}

int ProblemWords(const std::string& name) {
  return static_cast<int>(ReadFileBytes(name + ".err").size() / wordRecordSize) - 1;
}

// In review each drill takes another spelling of the same answer as right;
// on pages the same answer is judged as before.
TEST(ReviewVerdict, AnswersInAnotherSpellingAreRightInReviewOnly) {
  const struct {
    std::string drill, answer;
  } cases[] = {
      {"1", "Denwa"},        // the reading drill: den'wa as kana
      {"3", "DENWA"},        // the English-to-Japanese drill
      {"2", " phone call"},  // the meaning drill: a leading space, an item found first inside another
  };
  for (const auto& c : cases) {
    for (bool review : {true, false}) {
      std::string name =
          WriteDataSet(SameWordSet(Word(1, "den'wa", "telephone call, phone call"), 'y'), MakeTempDirectory());
      KeyScript k;
      k << (review ? ReviewKeys() : " ") << c.drill << c.answer << "\r";
      size_t verdict = k.Mark();
      k << "q" << " 9";
      SessionOptions options;
      options.now = evening;
      SessionResult r = RunSession(k.text, {name}, options);
      ASSERT_EQ(r.exitCode, 0) << c.answer;
      std::vector<std::string> said = TextsAt(r.screens[verdict], 106, 255);
      ASSERT_FALSE(said.empty()) << c.answer;
      EXPECT_EQ(said.back() == "is correct.", review) << c.drill << " " << c.answer << ": " << said.back();
      if (review) {
        EXPECT_EQ(Rows(name + ".rev", "SELECT word || ' ' || correct || ' ' || answer AS line FROM review"),
                  "1 1 " + c.answer);
      }
    }
  }
}

// "ichi" for "one  (counting things)" when hitotsu is asked (the hint after
// two spaces is no item of the meaning): said so, the answer band cleared,
// the answer read again at once; only the answer that ends the question is
// recorded. On pages it is wrong as before.
TEST(ReviewVerdict, AnotherWordWithTheMeaningIsAskedAgainWithoutAVerdict) {
  FixtureDataSet set = SameWordSet(Word(1, "hitotsu", "one  (counting things)"), 'y');
  set.words.push_back(Word(2, "ichi", "one"));  // page 2: outside the range asked
  for (bool review : {true, false}) {
    std::string name = WriteDataSet(set, MakeTempDirectory());
    KeyScript k;
    k << (review ? ReviewKeys() : " ") << "3" << "ichi\r";
    size_t retry = k.Mark();
    if (review) k << "hitotsu\r";
    size_t verdict = k.Mark();
    k << "q" << " 9";
    SessionOptions options;
    options.now = evening;
    SessionResult r = RunSession(k.text, {name}, options);
    ASSERT_EQ(r.exitCode, 0);
    if (!review) {
      EXPECT_TRUE(HasText(r.screens[verdict], 106, 255, GraphicsFont::Bitmap8,
                          "is (probably) wrong. The word/expression is"));
      continue;
    }
    const VirtualScreen& again = r.screens[retry];
    EXPECT_EQ(TextsAt(again, 106, 255),
              std::vector<std::string>{"That is another word with this meaning. Type the one asked for."});
    EXPECT_EQ(InkIn(again, 106, 206, 606, 248), 0);  // the answer and its hiragana gone
    EXPECT_TRUE(HasText(r.screens[verdict], 106, 255, GraphicsFont::Bitmap8, "is correct."));
    EXPECT_EQ(Rows(name + ".rev", "SELECT word || ' ' || correct || ' ' || answer AS line FROM review"),
              "1 1 hitotsu");
  }
}

// A history's answers, cards and running totals, answer texts left out.
std::string HistoryState(const std::string& history) {
  return Rows(history,
              "SELECT 'review ' || day || ' ' || word || ' ' || drill || ' ' || correct || ' ' || "
              "ifnull(elapsed_days, '-') || ' ' || stability || ' ' || difficulty || ' ' || due_day AS line "
              "FROM review "
              "UNION ALL SELECT 'card ' || word || ' ' || drill || ' ' || stability || ' ' || difficulty || ' ' || "
              "due_day || ' ' || last_day || ' ' || reps || ' ' || lapses FROM card "
              "UNION ALL SELECT 'day ' || day || ' ' || drill || ' ' || right || ' ' || wrong || ' ' || later_answers "
              "|| ' ' || later_right FROM day_total "
              "UNION ALL SELECT 'due ' || drill || ' ' || due_day || ' ' || mature || ' ' || cards FROM due_total "
              "UNION ALL SELECT 'page ' || drill || ' ' || page || ' ' || cards FROM page_total");
}

// A wrong answer overruled leaves the history as a right answer would have:
// on a new card, and on a card answered right days before (its state then is
// where the scheduler starts). The problem file stays untouched; the report
// counts the answer as right.
TEST(ReviewVerdict, AnOverruledAnswerCountsAsARightOne) {
  for (bool earlierAnswer : {false, true}) {
    std::string states[2];
    for (bool overrule : {true, false}) {
      std::string name = WriteDataSet(SameWordSet(Word(1, "taberu", "to eat"), 'y'), MakeTempDirectory());
      SessionOptions options;
      options.now = evening;
      if (earlierAnswer) {
        ASSERT_EQ(RunSession(ReviewKeys() + "1taberu\rq 9", {name}, options).exitCode, 0);
        options.now = "2026-12-17T20:00";
      }
      KeyScript k;
      k << " 519" << "4r54n\r99" << "1";  // recording on, then review
      k << (overrule ? "tabero\r" : "taberu\r");
      size_t verdict = k.Mark();
      if (overrule) k << "!";
      size_t counted = k.Mark();
      k << "q";
      size_t report = k.Mark();
      k << " 9";
      SessionResult r = RunSession(k.text, {name}, options);
      ASSERT_EQ(r.exitCode, 0);
      EXPECT_EQ(ProblemWords(name), 0);
      states[overrule ? 0 : 1] = HistoryState(name + ".rev");
      if (!overrule) continue;
      EXPECT_TRUE(HasText(r.screens[verdict], 20, 370, GraphicsFont::Bitmap8, offer));
      EXPECT_EQ(TextsAt(r.screens[counted], 20, 370), (std::vector<std::string>{offer, "Counted as right."}));
      EXPECT_EQ(InkIn(r.screens[counted], 20 + 8 * 17, 370, 20 + 8 * 36, 378), 0);  // the offer's tail cleared
      EXPECT_EQ(r.Rows(static_cast<int>(report))[3], "  You attempted 1 question(s), of which 1 was/were correct.");
    }
    EXPECT_EQ(states[0], states[1]) << (earlierAnswer ? "a card answered before" : "a new card");
    EXPECT_NE(states[0].find("review"), std::string::npos);
  }
}

// A verdict that stands: the word reaches the problem file at the key after
// it, once; "!" is not offered after a right verdict, and is an ordinary key
// there and on pages.
TEST(ReviewVerdict, AStandingWrongVerdictReachesTheProblemFileAtTheNextKey) {
  std::string name = WriteDataSet(SameWordSet(Word(1, "taberu", "to eat"), 'y'), MakeTempDirectory());
  SessionOptions options;
  options.now = evening;
  KeyScript k;
  k << " 519" << "4r54n\r99" << "1" << "tabero\r";
  size_t wrong = k.Mark();
  k << " " << "taberu\r";
  size_t right = k.Mark();
  k << "!";
  size_t third = k.Mark();
  k << "taberu\rq 9";
  SessionResult r = RunSession(k.text, {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(ProblemWords(name), 1);
  EXPECT_TRUE(HasText(r.screens[wrong], 20, 370, GraphicsFont::Bitmap8, offer));
  EXPECT_TRUE(TextsAt(r.screens[right], 20, 370).empty());
  ASSERT_FALSE(TextsAt(r.screens[third], 20, 80).empty());
  EXPECT_EQ(TextsAt(r.screens[third], 20, 80)[0].rfind("( No. 3 )", 0), 0u);
  EXPECT_EQ(Rows(name + ".rev", "SELECT correct AS line FROM review"), "0\n1\n1");
}

// After a verdict in review the whole word stands below it: glyphs, meaning,
// and the reading in hiragana (romaji with the conversion off).
TEST(ReviewVerdict, TheWholeWordIsShownAfterEachVerdict) {
  for (char convert : {'y', 'n'}) {
    FixtureDataSet set = SameWordSet(Word(1, "kitte", "stamp, postage stamp"), convert);
    set.glyphs = StandardGlyphs(1);
    std::string name = WriteDataSet(set, MakeTempDirectory());
    KeyScript k;
    k << ReviewKeys() << "2" << "letter\r";
    size_t verdict = k.Mark();
    k << "q 9";
    SessionOptions options;
    options.now = evening;
    SessionResult r = RunSession(k.text, {name}, options);
    ASSERT_EQ(r.exitCode, 0);
    const VirtualScreen& s = r.screens[verdict];
    EXPECT_TRUE(HasText(s, 106 + 8 * 19 + 14, 326, GraphicsFont::Bitmap8, "stamp, postage stamp          "));
    EXPECT_GT(InkIn(s, 107, 323, 122, 338), 0);  // the word's glyph
    if (convert == 'y') {
      EXPECT_GT(InkIn(s, 106, 345, 106 + 3 * 19, 361), 0);  // ki, tt, te
      EXPECT_TRUE(TextsAt(s, 106, 348).empty());
    } else {
      EXPECT_TRUE(HasText(s, 106, 348, GraphicsFont::Bitmap8, "kitte"));
    }
    // The drill's own texts stay where they were.
    EXPECT_TRUE(HasText(s, 106, 255, GraphicsFont::Bitmap8, "is (probably) wrong. The meaning is"));
    EXPECT_TRUE(HasText(s, 20, 390, GraphicsFont::Bitmap8, "Press q to quit, or any other key to continue."));
  }
}

// Makes SQLite's writes fail (a full disk) from the key "!" on.
class FullDiskAtOverrule final : public ForwardingFrontEnd {
 public:
  using ForwardingFrontEnd::ForwardingFrontEnd;
  uint8_t WaitForKey() override {
    uint8_t key = inner.WaitForKey();
    if (key == '!') FailSqliteChangesFrom(1, SQLITE_FULL);
    return key;
  }
};

// An overrule the history cannot write: the reason on the offer's line, the
// wrong verdict standing in the history, in the report and in the problem file.
TEST(ReviewVerdict, AnOverruleTheHistoryCannotWriteLeavesTheWrongVerdict) {
  std::string name = WriteDataSet(SameWordSet(Word(1, "taberu", "to eat"), 'y'), MakeTempDirectory());
  ScopedFailingSqliteVfs failing;
  KeyScript k;
  k << " 519" << "4r54n\r99" << "1" << "tabero\r" << "!";
  size_t failed = k.Mark();
  k << "q";
  size_t report = k.Mark();
  k << " 9";
  SessionOptions options;
  options.now = evening;
  std::optional<FullDiskAtOverrule> fullDisk;
  options.wrap = [&](FrontEnd& headless) -> FrontEnd& { return fullDisk.emplace(headless); };
  SessionResult r = RunSession(k.text, {name}, options);
  FailSqliteChangesFrom(0, SQLITE_OK);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(TextsAt(r.screens.at(failed), 20, 370),
            (std::vector<std::string>{offer, "set.rev: the disk is full"}));
  EXPECT_EQ(r.Rows(static_cast<int>(report))[3],
            "  You attempted 1 question(s), of which 0 was/were correct.");
  EXPECT_EQ(ProblemWords(name), 1);
  EXPECT_EQ(Rows(name + ".rev", "SELECT word || ' ' || correct AS line FROM review"), "1 0");
  EXPECT_EQ(Rows(name + ".rev", "SELECT right || ' ' || wrong AS line FROM day_total"), "0 1");
}

// Runs the program on the data set with these keys on its standard input,
// kills it (SIGKILL) once a screen it waits on shows the text, and returns
// whether it was killed there.
bool KillWhenShown(const std::string& name, const std::string& keys, const std::string& text) {
  std::string trace = MakeTempDirectory();
  int input[2];
  if (pipe(input) != 0) return false;
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(input[0], 0);
    close(input[1]);
    std::string program = TangochoBinary();
    execl(program.c_str(), program.c_str(), "--headless", "--trace", trace.c_str(), "--now", evening, name.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  bool written = write(input[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  bool shown = false;
  for (int i = 0; written && i < 600 && !shown; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const auto& entry : std::filesystem::directory_iterator(trace))
      if (entry.path().extension() == ".txt" && ReadTextFile(entry.path().string()).find(text) != std::string::npos)
        shown = true;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(input[1]);
  return shown && WIFSIGNALED(status);
}

// The program killed while it waits for "!" after a wrong verdict, or for the
// next key after "Counted as right.": the history holds the wrong or the
// right verdict whole, nothing is in the problem file, and the next run
// opens the history and goes on from there.
TEST(ReviewVerdict, AKillAroundTheOverruleLeavesOneVerdictWhole) {
  for (bool overruled : {false, true}) {
    std::string name = WriteDataSet(SameWordSet(Word(1, "taberu", "to eat"), 'y'), MakeTempDirectory());
    std::string keys = " 519" "4r54n\r99" "1" "tabero\r";
    if (overruled) keys += "!";
    ASSERT_TRUE(KillWhenShown(name, keys, overruled ? "Counted as right." : offer));
    EXPECT_EQ(ProblemWords(name), 0);
    EXPECT_EQ(QueryHistory(name + ".rev", "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Rows(name + ".rev", "SELECT word || ' ' || correct || ' ' || answer AS line FROM review"),
              overruled ? "1 1 tabero" : "1 0 tabero");
    EXPECT_EQ(Rows(name + ".rev", "SELECT right || ' ' || wrong AS line FROM day_total"), overruled ? "1 0" : "0 1");
    EXPECT_EQ(Rows(name + ".rev", "SELECT due_day - last_day AS line FROM card"), overruled ? "2" : "0");
    // The next run the same evening: a wrong answer is asked again; an overruled one is not due.
    SessionOptions options;
    options.now = "2026-12-13T20:10";
    KeyScript k;
    k << " 1" << "taberu\r";
    size_t verdict = k.Mark();
    k << "q 9";
    SessionResult r = RunSession(k.text, {name}, options);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(HasText(r.screens[verdict], 106, 255, GraphicsFont::Bitmap8, "is correct."));
    EXPECT_EQ(Rows(name + ".rev", "SELECT word || ' ' || correct AS line FROM review"),
              overruled ? "1 1\n2 1" : "1 0\n1 1");
  }
}

}  // namespace
