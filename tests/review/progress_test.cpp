// The figures of the progress screen from a small history.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "review/review_support.h"
#include "support/session.h"

namespace {

std::string Describe(const ProgressFigures& f) {
  std::ostringstream out;
  for (const DayAnswers& day : f.answersPerDay) out << day.right << "/" << day.wrong << " ";
  out << "| ";
  for (int due : f.duePerDay) out << due << " ";
  for (const DrillStages& d : f.drills)
    out << "| " << d.unmetWords << " " << d.dueToday << " " << d.young << " " << d.mature << " " << d.rightShareOnDue
        << " " << d.dueAnswers;
  out << " | " << f.daysInARow << " " << f.answersToday << " " << f.minutesToday;
  return out.str();
}

TEST(Progress, FiguresOfASmallHistory) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(40));
  OpenHistory(name);
  const int32_t today = 20'100;
  using enum ReviewDrill;
  // Word 7 of the reading drill, asked at growing intervals until mature.
  Answer(reading, 7, true, OnDay(today - 29));
  Answer(reading, 7, true, OnDay(today - 25));
  Answer(reading, 7, true, OnDay(today - 5));
  Answer(reading, 1, true, OnDay(today - 2));
  Answer(reading, 2, true, OnDay(today - 2));
  Answer(reading, 3, true, OnDay(today - 2));
  Answer(reading, 4, false, OnDay(today - 2));
  Answer(reading, 4, true, OnDay(today - 2, 13));
  Answer(meaning, 6, true, OnDay(today - 1));
  Answer(reading, 1, true, OnDay(today, 9), 60'000);
  Answer(reading, 2, false, OnDay(today, 9, 1), 30'000);
  Answer(meaning, 5, true, OnDay(today, 25), 60'000);  // 01:00 the next morning counts for today

  ProgressFigures figures = GatherProgress(today);
  const std::pair<size_t, DayAnswers> days[] = {{0, {1, 0}}, {4, {1, 0}}, {24, {1, 0}}, {27, {4, 1}}, {28, {1, 0}},
                                                {29, {2, 1}}};
  int answerDays = 0;
  for (size_t i = 0; i < 30; ++i) {
    DayAnswers expected{};
    for (const auto& [index, answers] : days)
      if (index == i) expected = answers;
    EXPECT_EQ(figures.answersPerDay[i].right, expected.right) << i;
    EXPECT_EQ(figures.answersPerDay[i].wrong, expected.wrong) << i;
    answerDays += figures.answersPerDay[i].right + figures.answersPerDay[i].wrong > 0;
  }
  EXPECT_EQ(answerDays, 6);
  EXPECT_EQ(figures.answersToday, 3);
  EXPECT_EQ(figures.minutesToday, 3);
  EXPECT_EQ(figures.daysInARow, 3);

  // Reading: word 7 mature; word 1 young; words 2 (wrong today), 3 (due today) and 4 due.
  const DrillStages& readingStages = figures.drills[0];
  EXPECT_EQ(readingStages.mature, 1);
  EXPECT_EQ(readingStages.young, 1);
  EXPECT_EQ(readingStages.dueToday, 3);
  EXPECT_EQ(readingStages.unmetWords, 35);
  // Answers on a later day than the card's last: word 7 twice, words 1 and 2 today.
  EXPECT_EQ(readingStages.dueAnswers, 4);
  EXPECT_DOUBLE_EQ(readingStages.rightShareOnDue, 0.75);
  const DrillStages& meaningStages = figures.drills[1];
  EXPECT_EQ(meaningStages.young, 2);
  EXPECT_EQ(meaningStages.dueToday + meaningStages.mature + meaningStages.dueAnswers, 0);
  EXPECT_EQ(meaningStages.unmetWords, 38);
  EXPECT_EQ(figures.drills[2].unmetWords, 40);
  // New words go on past the page range: the count is the data set's, whatever the range.
  const auto [pageFrom, pageTo] = std::pair(programState.pageFrom, programState.pageTo);
  programState.pageFrom = 2;
  programState.pageTo = 2;
  EXPECT_EQ(GatherProgress(today).drills[0].unmetWords, 35);
  programState.pageFrom = pageFrom;
  programState.pageTo = pageTo;

  // Due later: word 6 tomorrow, word 5 the day after, word 1 as scheduled.
  int word1Due = DaysUntilDue(NextAnswerMemory(FirstAnswerMemory(true), 2, true).stability, true);
  std::array<int, 30> due{};
  due[0] = 1;
  due[1] = 1;
  due[static_cast<size_t>(word1Due - 1)] += 1;
  EXPECT_EQ(figures.duePerDay, due);

  // The next day without answers yet: the run still counts, up to yesterday.
  EXPECT_EQ(GatherProgress(today + 1).daysInARow, 3);
  EXPECT_EQ(GatherProgress(today + 2).daysInARow, 0);

  // Figures kept up to date by each answer are those read afresh.
  GatherProgress(today);
  Answer(reading, 3, true, OnDay(today, 10), 20'000);
  Answer(japaneseWord, 40, false, OnDay(today, 10, 1));
  ProgressFigures kept = GatherProgress(today);
  EXPECT_EQ(kept.drills[0].dueToday, 2);
  EXPECT_EQ(kept.answersToday, 5);
  CloseHistory();
  OpenHistory(name);
  EXPECT_EQ(Describe(kept), Describe(GatherProgress(today)));
}

int QueryCount(const std::string& path, const std::string& sql) { return std::stoi(QueryHistory(path, sql)); }

// The figures worked out afresh from the card and review tables with plain
// SQL (the history closed); daysInARow is not among them.
ProgressFigures Recount(const std::string& path, int32_t today, int words) {
  ProgressFigures f;
  auto Day = [](int64_t day) { return std::to_string(day); };
  for (int i = 0; i < 30; ++i) {
    std::string day = Day(today - 29 + i);
    f.answersPerDay[static_cast<size_t>(i)] = {
        QueryCount(path, "SELECT count(*) FROM review WHERE correct = 1 AND day = " + day),
        QueryCount(path, "SELECT count(*) FROM review WHERE correct = 0 AND day = " + day)};
    f.duePerDay[static_cast<size_t>(i)] =
        QueryCount(path, "SELECT count(*) FROM card WHERE drill IN (1, 2, 3) AND due_day = " + Day(today + 1 + i));
  }
  for (int d = 1; d <= 3; ++d) {
    DrillStages& stages = f.drills[static_cast<size_t>(d - 1)];
    std::string cards = "SELECT count(*) FROM card WHERE drill = " + std::to_string(d) + " AND ";
    stages.unmetWords = words - QueryCount(path, cards + "word BETWEEN 1 AND " + Day(words));
    stages.dueToday = QueryCount(path, cards + "due_day <= " + Day(today));
    stages.young = QueryCount(path, cards + "due_day > " + Day(today) + " AND stability < 21");
    stages.mature = QueryCount(path, cards + "due_day > " + Day(today) + " AND stability >= 21");
    std::string later = "SELECT count(*) FROM review WHERE drill = " + std::to_string(d) +
                        " AND elapsed_days >= 1 AND day BETWEEN " + Day(today - 29) + " AND " + Day(today);
    stages.dueAnswers = QueryCount(path, later);
    int right = QueryCount(path, later + " AND correct = 1");
    stages.rightShareOnDue = stages.dueAnswers > 0 ? static_cast<double>(right) / stages.dueAnswers : 0;
  }
  f.answersToday = QueryCount(path, "SELECT count(*) FROM review WHERE day = " + Day(today));
  int answerMs = QueryCount(path, "SELECT ifnull(sum(answer_ms), 0) FROM review WHERE day = " + Day(today));
  f.minutesToday = static_cast<int>(std::lround(answerMs / 60000.0));
  return f;
}

// The totals the history keeps with each answer give the figures worked out
// afresh from every card and answer: after random answers over several days,
// with words changed on the way; and again when a history lacks them (made
// before they were kept) and they are made at its opening.
TEST(Progress, RunningTotalsEqualARecountOfCardsAndAnswers) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  // The last page only partly filled: the range ends inside it.
  FixtureDataSet set = NumberedSet(50);
  set.padToWholePages = false;
  std::string name = LoadReviewSet(set);
  std::string path = name + ".rev";
  OpenHistory(name);
  const int32_t day0 = 20'300;
  std::mt19937 random(14);
  for (int32_t day = day0; day < day0 + 8; ++day) {
    if (day == day0 + 4) {
      for (int16_t word : {int16_t{2}, int16_t{45}}) {
        FixtureWord changed = NumberedWord(word);
        SeekRecord(programState.dictionaryFile, word);
        WriteRecord(programState.dictionaryFile,
                    EncodeWordRecord(MakeWordRecord(changed.codes, "changed", changed.meaning)));
      }
    }
    for (int i = 0; i < 40; ++i) {
      auto drill = static_cast<ReviewDrill>(1 + random() % 3);
      auto word = static_cast<int16_t>(1 + random() % 50);
      if (i < 6) word = static_cast<int16_t>(i % 2 == 0 ? 2 : 45);
      Answer(drill, word, random() % 4 != 0, OnDay(day, 9 + i / 3, i % 60), static_cast<int>(500 + random() % 9000));
    }
  }
  const int32_t today = day0 + 7;
  struct Case {
    int16_t pageFrom;
    int32_t day;
  };
  // The totals as kept; made again when one table is missing; made again
  // when a Tangocho that kept none wrote an answer without them.
  const char* const changes[] = {
      "", "DROP TABLE day_total",
      "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, difficulty, due_day, "
      "answer_ms) VALUES ('', 20306, 3, 1, 'x', 1, 2, 30, 5, 20336, 7000); "
      "UPDATE card SET stability = 30, due_day = 20336, last_day = 20306 WHERE word = 3 AND drill = 1"};
  for (const char* change : changes) {
    CloseHistory();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, change, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    for (const Case& c : {Case{1, today}, Case{2, today}, Case{1, today + 3}, Case{3, today + 40}}) {
      programState.pageFrom = c.pageFrom;
      const int words = DictionaryRecords() - 1;  // none of them empty
      CloseHistory();
      ProgressFigures expected = Recount(path, c.day, words);
      OpenHistory(name);
      ProgressFigures figures = GatherProgress(c.day);
      expected.daysInARow = figures.daysInARow;
      EXPECT_EQ(Describe(figures), Describe(expected))
          << "page " << c.pageFrom << ", day " << c.day - today << ", after \"" << change << "\"";
    }
  }
}
}  // namespace
