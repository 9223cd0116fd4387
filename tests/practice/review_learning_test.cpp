// What keeps a learner going in review, driven by keys on the virtual clock:
// new words introduced before they are asked, a word's history from its
// verdict, the review settings, the drills' counts in the main menu, the
// headings and the end of a drill.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontends/headless/snapshot.h"
#include "practice/drill_support.h"
#include "practice/review_questions.h"
#include "review/review_support.h"
#include "support/session.h"

namespace {

const char* const evening = "2026-12-13T20:00";
constexpr int32_t eveningDay = 20800;  // 2026-12-13

// A data set of numbered words with a history made by answers given
// directly (answers() runs with the history open), review as the source.
std::string SetWithHistory(int words, const std::function<void()>& answers) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(words));
  OpenHistory(name);
  WriteHistoryMeta("source", "review");
  answers();
  return name;
}

std::string Column(const std::string& history, const std::string& sql) { return QueryHistory(history, sql); }

// One step of a review drill as the learner meets it: a word introduced,
// or a word asked (answered rightly or not).
struct Step {
  char kind;  // 'i' introduced, 'a' asked
  int word;
  bool right = true;
};

// The keys of the steps, each screen that waits for a step's first key
// marked, from the main menu's key of the reading drill on.
KeyScript StepKeys(const std::vector<Step>& steps, std::vector<size_t>& marks) {
  KeyScript k;
  k << " 1";
  for (const Step& step : steps) {
    marks.push_back(k.Mark());
    if (step.kind == 'i') k << " ";
    else k << (step.right ? "word" + std::to_string(step.word) : std::string("x")) + "\r" << "a";
  }
  return k;
}

// Two due cards come first; then four new words are introduced and the
// first is asked at once; from then on one word is introduced before each
// question and each waits for three other questions. A wrong answer (word 2)
// makes a due card, asked once the words that have waited are asked; the
// last words, with nothing left to introduce, are asked longest waiting
// first. Introductions are not questions: the report counts the answers.
TEST(ReviewLearning, NewWordsAreIntroducedAndAskedAfterThreeOtherQuestions) {
  std::string name = SetWithHistory(12, [] {
    for (int16_t w = 11; w <= 12; ++w) Answer(ReviewDrill::reading, w, true, OnDay(eveningDay - 3));
  });
  const std::vector<Step> steps = {
      {'a', 11}, {'a', 12}, {'i', 1}, {'i', 2}, {'i', 3},  {'i', 4},  {'a', 1},  {'i', 5},
      {'a', 2, false}, {'i', 6}, {'a', 3}, {'a', 4}, {'a', 5}, {'a', 6}, {'a', 2}, {'i', 7},
      {'i', 8},  {'i', 9},  {'i', 10}, {'a', 7}, {'a', 8}, {'a', 9}, {'a', 10}};
  std::vector<size_t> marks;
  KeyScript k = StepKeys(steps, marks);
  size_t end = k.Mark();
  k << " ";
  size_t report = k.Mark();
  k << " 9";
  SessionOptions options;
  options.now = evening;
  SessionResult r = RunSession(k.text, {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  int number = 0;
  std::string answered;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const VirtualScreen& shown = r.screens[marks[i]];
    const std::string word = "word" + std::to_string(step.word);
    SCOPED_TRACE("step " + std::to_string(i) + ": " + step.kind + " " + word);
    if (step.kind == 'i') {
      EXPECT_TRUE(HasText(shown, 20, 80, GraphicsFont::Bitmap8, "A new word to learn. It is asked soon."));
      EXPECT_TRUE(HasText(shown, 106, 255, GraphicsFont::Stroked4, word));
      EXPECT_TRUE(HasText(shown, 106, 300, GraphicsFont::Stroked4, "= meaning " + std::to_string(step.word)));
      EXPECT_TRUE(HasText(shown, 20, 390, GraphicsFont::Bitmap8, "Press any key when you have learnt it."));
      EXPECT_TRUE(HasText(shown, 20, 40, GraphicsFont::Bitmap8, "from the words that are due for review."));
      EXPECT_TRUE(TextsAt(shown, 106, 208).empty());  // nothing asked
      continue;
    }
    ++number;
    answered += (answered.empty() ? "" : " ") + std::to_string(step.word);
    const std::vector<std::string> line = TextsAt(shown, 20, 80);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].rfind("( No. " + std::to_string(number) + " )", 0), 0u) << line[0];
    EXPECT_EQ(line[0].find("(a new word)") != std::string::npos, step.word <= 10 && i != 14) << line[0];
  }
  EXPECT_TRUE(HasText(r.screens[end], 20, 155, GraphicsFont::Bitmap8,
                      "Every word of this data set has been met, and nothing else is due today."));
  EXPECT_EQ(r.Rows(static_cast<int>(report))[3], "  You attempted 13 question(s), of which 12 was/were correct.");
  const std::string history = name + ".rev";
  EXPECT_EQ(Column(history, "SELECT group_concat(word, ' ') FROM (SELECT word FROM review WHERE day = 20800 ORDER BY id)"),
            answered);
  EXPECT_EQ(Column(history, "SELECT ifnull(elapsed_days, 'first') || ' ' || answer FROM review WHERE word = 4"),
            "first word4");
  EXPECT_EQ(Column(history, "SELECT reps FROM card WHERE word = 4 AND drill = 1"), "1");
}

// A drill ended by q forgets the words introduced and not yet asked: nothing
// of them is recorded, the menu counts them as new again, and the next drill
// introduces them again. With no other question, a word is asked at once.
TEST(ReviewLearning, WordsStillWaitingAreForgottenAtTheEndOfADrill) {
  std::string name = SetWithHistory(20, [] { WriteHistoryMeta("new_words_per_day", "5"); });
  KeyScript k;
  k << " 1" << "    " << "word1\r" << "q" << " ";
  size_t menu = k.Mark();
  k << "1";
  size_t again = k.Mark();
  k << "   ";
  size_t fourth = k.Mark();
  k << " " << "word2\r" << "a";
  size_t second = k.Mark();
  k << "word3\r" << "a" << "word4\r" << "a";
  size_t last = k.Mark();
  k << "word5\r" << "a";
  size_t end = k.Mark();
  k << "  9";
  SessionOptions options;
  options.now = evening;
  SessionResult r = RunSession(k.text, {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(static_cast<int>(menu) - 1)[3], "  You attempted 1 question(s), of which 1 was/were correct.");
  EXPECT_EQ(r.Rows(static_cast<int>(menu))[4], PadText("  1)   Reading Japanese", 40) + "0 due, 4 new today");
  EXPECT_TRUE(HasText(r.screens[again], 106, 255, GraphicsFont::Stroked4, "word2"));
  EXPECT_TRUE(HasText(r.screens[fourth], 106, 255, GraphicsFont::Stroked4, "word5"));
  // The day's limit reached: no fifth introduction, the words waiting are asked.
  EXPECT_TRUE(HasText(r.screens[second], 20, 80, GraphicsFont::Bitmap8, "( No. 2 )   still due today: 0   (a new word)"));
  EXPECT_TRUE(HasText(r.screens[last], 20, 80, GraphicsFont::Bitmap8, "( No. 4 )   still due today: 0   (a new word)"));
  EXPECT_TRUE(HasText(r.screens[end], 20, 155, GraphicsFont::Bitmap8,
                      "That is all for today: 5 new words met and nothing else is due."));
  EXPECT_EQ(Column(name + ".rev", "SELECT group_concat(word, ' ') FROM (SELECT word FROM review ORDER BY id)"),
            "1 2 3 4 5");
}

// The three reasons a review drill gives for ending.
TEST(ReviewLearning, EndLines) {
  EXPECT_EQ(ReviewEndLine(ReviewDayEnd::newWordsLimit, 20),
            "That is all for today: 20 new words met and nothing else is due.");
  EXPECT_EQ(ReviewEndLine(ReviewDayEnd::newWordsLimit, 1), "That is all for today: 1 new word met and nothing else is due.");
  EXPECT_EQ(ReviewEndLine(ReviewDayEnd::newWordsLimit, 0),
            "That is all for today: nothing is due, and new words are off (review settings).");
  EXPECT_EQ(ReviewEndLine(ReviewDayEnd::reviewsLimit, 50), "That is all for today: the most reviews a day (50) are done.");
  EXPECT_EQ(ReviewEndLine(ReviewDayEnd::allMet, 20),
            "Every word of this data set has been met, and nothing else is due today.");
}

// "h" on a verdict shows the word's cards and answers in each drill; any key
// brings the verdict screen back as it was, and q still ends the drill.
TEST(ReviewLearning, TheHistoryOfAWordFromItsVerdict) {
  std::string name = SetWithHistory(20, [] {
    WriteHistoryMeta("introduce_new_words", "n");
    Answer(ReviewDrill::reading, 1, true, OnDay(eveningDay - 4));
    Answer(ReviewDrill::reading, 1, false, OnDay(eveningDay - 2));
    for (int day = 15; day >= 5; --day) Answer(ReviewDrill::meaning, 1, true, OnDay(eveningDay - day));
  });
  KeyScript k;
  k << " 1" << "word1\r";
  size_t verdict = k.Mark();
  k << "h";
  size_t history = k.Mark();
  k << "x";
  size_t back = k.Mark();
  k << "q" << " 9";
  SessionOptions options;
  options.now = evening;
  SessionResult r = RunSession(k.text, {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(HasText(r.screens[verdict], 20, 410, GraphicsFont::Bitmap8, "Press h to see the history of this word."));
  const VirtualScreen& shown = r.screens[history];
  EXPECT_TRUE(HasText(shown, 20, 20, GraphicsFont::Bitmap8, "The history of  word1  = meaning 1"));
  const std::vector<std::string> title = TextsAt(shown, 20, 50);
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].substr(0, 29), "Reading Japanese   due 2026-1") << title[0];
  const std::vector<std::string> card = TextsAt(shown, 36, 62);
  ASSERT_EQ(card.size(), 1u);
  EXPECT_EQ(card[0].substr(0, 10), "stability ") << card[0];
  EXPECT_NE(card[0].find(", 3 answers, 1 lapse"), std::string::npos) << card[0];
  EXPECT_TRUE(HasText(shown, 36, 76, GraphicsFont::Bitmap8, "2026-12-13 20:00   right   word1"));
  EXPECT_TRUE(HasText(shown, 36, 86, GraphicsFont::Bitmap8, "2026-12-11 12:00   wrong   wrong"));
  EXPECT_TRUE(HasText(shown, 36, 96, GraphicsFont::Bitmap8, "2026-12-09 12:00   right   right"));
  // Eleven answers in the meaning drill: the last ten, the latest first.
  EXPECT_TRUE(HasText(shown, 36, 204, GraphicsFont::Bitmap8, "2026-12-08 12:00   right   right"));
  EXPECT_TRUE(HasText(shown, 36, 294, GraphicsFont::Bitmap8, "2026-11-29 12:00   right   right"));
  EXPECT_TRUE(TextsAt(shown, 36, 304).empty());
  EXPECT_TRUE(HasText(shown, 36, 318, GraphicsFont::Bitmap8, "Not asked in this drill yet."));
  EXPECT_TRUE(HasText(shown, 20, 450, GraphicsFont::Bitmap8, "Press any key to return to the question."));
  auto Drawn = [](const VirtualScreen& screen) {
    std::vector<std::string> texts;
    for (const GraphicsText& t : screen.texts)
      texts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    return texts;
  };
  EXPECT_EQ(Drawn(r.screens[back]), Drawn(r.screens[verdict]));
  EXPECT_EQ(r.screens[back].frame, r.screens[verdict].frame);
  EXPECT_EQ(r.Rows(static_cast<int>(back) + 1)[3], "  You attempted 1 question(s), of which 1 was/were correct.");
}

// The settings screen under option 5 of the practice-source screen: ranges,
// a refused entry keeps the value, and each value is in the history's meta.
// No history is made by looking; the first change makes it.
TEST(ReviewLearning, ReviewSettingsAreSetAndKept) {
  FixtureDataSet set = NumberedSet(20);
  std::string name = WriteDataSet(set, MakeTempDirectory());
  KeyScript k;
  k << " 4";
  size_t source = k.Mark();
  k << "5";
  size_t settings = k.Mark();
  k << "9" << "5" << "1" << "-5\r";
  size_t refused = k.Mark();
  k << " " << "9" << "9" << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(source));
  EXPECT_EQ(rows[8], "  Review, the fourth source, asks the words that are due, then new words.");
  EXPECT_EQ(rows[20], "  5)   Review settings");  // window row 9
  rows = r.Rows(static_cast<int>(settings));
  EXPECT_EQ(rows[3], PadText("  1)   New words a day, in each drill (0 to 99)", 65) + "20");
  EXPECT_EQ(rows[5], PadText("  2)   Most reviews a day, in each drill (0 to 9999)", 65) + "0 (no limit)");
  EXPECT_EQ(rows[7], PadText("  3)   Desired retention (70 to 97 per cent)", 65) + "90 %");
  EXPECT_EQ(rows[9], PadText("  4)   Introduce new words before asking them (y/n)", 65) + "y");
  rows = r.Rows(static_cast<int>(refused));
  EXPECT_EQ(rows[14], "       Type a whole number from 0 to 99; it stays 20.");
  EXPECT_EQ(rows[15], "       Press any key to continue.");
  EXPECT_FALSE(std::filesystem::exists(name + ".rev"));  // only looked at, and refused

  KeyScript change;
  change << " 45" << "1" << "12\r" << "2" << "60\r" << "3" << "85\r" << "4" << "n\r";
  size_t changed = change.Mark();
  change << "3" << "98\r";
  size_t refusedRetention = change.Mark();
  change << " " << "4" << "x\r";
  size_t refusedLetter = change.Mark();
  change << " " << "9" << "9" << "9";
  r = RunSession(change.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  rows = r.Rows(static_cast<int>(changed));
  EXPECT_EQ(rows[3].substr(65), "12");
  EXPECT_EQ(rows[5].substr(65), "60");
  EXPECT_EQ(rows[7].substr(65), "85 %");
  EXPECT_EQ(rows[9].substr(65), "n");
  EXPECT_EQ(r.Rows(static_cast<int>(refusedRetention))[14], "       Type a whole number from 70 to 97; it stays 85.");
  EXPECT_EQ(r.Rows(static_cast<int>(refusedLetter))[14], "       Type y or n; it stays n.");
  const std::string history = name + ".rev";
  EXPECT_EQ(Column(history, "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM meta WHERE key IN "
                            "('new_words_per_day', 'max_reviews_per_day', 'desired_retention', "
                            "'introduce_new_words') ORDER BY key)"),
            "desired_retention=0.85 introduce_new_words=n max_reviews_per_day=60 new_words_per_day=12");
  // Choosing settings does not choose review.
  EXPECT_EQ(Column(history, "SELECT count(*) FROM meta WHERE key = 'source'"), "0");
}

// A history that cannot be read is said so and left as it is.
TEST(ReviewLearning, SettingsOverAHistoryThatCannotBeRead) {
  std::string name = WriteDataSet(NumberedSet(20), MakeTempDirectory());
  const std::vector<uint8_t> garbage(4096, 'x');
  WriteFileBytes(name + ".rev", garbage);
  KeyScript k;
  k << "  45";  // the title, the line of the history at start-up, option 4 and 5
  size_t refused = k.Mark();
  k << " " << "99";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(refused));
  EXPECT_EQ(rows[1], "  The review settings are kept in the history, which cannot be opened:");
  EXPECT_EQ(rows[14], "       set.rev: it is not a review history of Tangocho");
  EXPECT_EQ(rows[15], "       Press any key to continue.");
  EXPECT_EQ(ReadFileBytes(name + ".rev"), garbage);
}

// While review is the source, each drill's row of the main menu ends with its
// counts from column 41; the meaning and English-to-Japanese drills' headings
// go on "from the" with "words that are due for review.".
TEST(ReviewLearning, TheMainMenuCountsAndTheHeadings) {
  std::string name = SetWithHistory(30, [] {
    WriteHistoryMeta("new_words_per_day", "25");
    for (int16_t w = 1; w <= 4; ++w) Answer(ReviewDrill::meaning, w, true, OnDay(eveningDay - 5));
  });
  KeyScript k;
  k << " ";
  size_t menu = k.Mark();
  k << "2";
  size_t meaning = k.Mark();
  k << "meaning 1\r" << "q" << " " << "3";
  size_t japanese = k.Mark();
  k << "    ";  // four words introduced
  k << "word1\r" << "q" << " " << "9";
  SessionOptions options;
  options.now = evening;
  SessionResult r = RunSession(k.text, {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  auto rows = r.Rows(static_cast<int>(menu));
  EXPECT_EQ(rows[4], PadText("  1)   Reading Japanese", 40) + "0 due, 25 new today");
  EXPECT_EQ(rows[6], PadText("  2)   Japanese to English", 40) + "4 due, 25 new today");
  EXPECT_EQ(rows[8], PadText("  3)   English to Japanese", 40) + "0 due, 25 new today");
  const char* const firstLines[2] = {"Give the English equivalent of the following word or expression from the",
                                     "Give the Japanese equivalent of the following word or expression from the"};
  size_t at = 0;
  for (size_t screen : {meaning, japanese}) {
    EXPECT_TRUE(HasText(r.screens[screen], 20, 20, GraphicsFont::Bitmap8, firstLines[at++]));
    EXPECT_TRUE(HasText(r.screens[screen], 20, 40, GraphicsFont::Bitmap8, "words that are due for review."));
  }
  // After the meaning drill's one review: 3 due there.
  bool found = false;
  for (const VirtualScreen& s : r.screens) {
    auto shown = TextRows(s);
    if (shown.size() > 6 && shown[6] == PadText("  2)   Japanese to English", 40) + "3 due, 25 new today") found = true;
  }
  EXPECT_TRUE(found);
}

// While the source is the pages, the main menu shows no counts.
TEST(ReviewLearning, NoCountsWhileThePagesAreTheSource) {
  std::string name = SetWithHistory(20, [] { WriteHistoryMeta("source", "pages"); });
  SessionResult r = RunSession(" 9", {name});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Rows(1)[4], "  1)   Reading Japanese");
}

}  // namespace
