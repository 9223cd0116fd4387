// The order in which a review drill asks its words.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "review/review_support.h"
#include "support/session.h"

namespace {

constexpr int32_t day0 = 20'000;

struct Asked {
  int word;
  bool isNew;
  int dueLeft;
  bool operator==(const Asked&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Asked& a) {
  return out << "{" << a.word << ", " << a.isNew << ", " << a.dueLeft << "}";
}

Asked Choose(ReviewDrill drill, int32_t today, std::array<int16_t, 3> recent = {0, 0, 0}) {
  ReviewChoice choice = ChooseReviewWord(drill, today, recent);
  if (choice.word != 0) {
    EXPECT_EQ(programState.currentWord.reading.Text(), PadText("word" + std::to_string(choice.word), 20));
  }
  return {choice.word, choice.isNew, choice.dueLeft};
}

// Due cards first, the lowest retrievability first, then new words in
// dictionary order; recent words are passed over while another is left.
TEST(ReviewQueue, DueBeforeNewLowestRetrievabilityFirstRecentAvoided) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  OpenHistory(LoadReviewSet(NumberedSet(10)));
  Answer(ReviewDrill::reading, 1, true, OnDay(day0));       // S 2.31, due day 2
  Answer(ReviewDrill::reading, 2, true, OnDay(day0 + 1));   // S 2.31, due day 3
  Answer(ReviewDrill::reading, 3, false, OnDay(day0 + 2));  // S 0.21, due day 2
  const int32_t today = day0 + 4;
  // Retrievability: word 3 after 2 days at S 0.21, word 1 after 4 days, word 2 after 3 days.
  EXPECT_EQ(Choose(ReviewDrill::reading, today), (Asked{3, false, 3}));
  EXPECT_EQ(Choose(ReviewDrill::reading, today, {3, 0, 0}), (Asked{1, false, 3}));
  EXPECT_EQ(Choose(ReviewDrill::reading, today, {1, 3, 0}), (Asked{2, false, 3}));
  EXPECT_EQ(Choose(ReviewDrill::reading, today, {2, 1, 3}), (Asked{4, true, 3}));
  // Nothing but recent words left: the first of them is asked.
  WriteHistoryMeta("new_words_per_day", "0");
  EXPECT_EQ(Choose(ReviewDrill::reading, today, {2, 1, 3}), (Asked{3, false, 3}));
  // Each drill has its own cards.
  WriteHistoryMeta("new_words_per_day", "20");
  EXPECT_EQ(Choose(ReviewDrill::meaning, today), (Asked{1, true, 0}));
  // A wrong answer makes the card due again the same day, asked before new words.
  Answer(ReviewDrill::meaning, 1, false, OnDay(today));
  EXPECT_EQ(Choose(ReviewDrill::meaning, today), (Asked{1, false, 1}));
  EXPECT_EQ(Choose(ReviewDrill::meaning, today, {1, 0, 0}), (Asked{2, true, 1}));
  // Answered right the same day, it waits for a later day.
  Answer(ReviewDrill::meaning, 1, true, OnDay(today, 13));
  EXPECT_EQ(Choose(ReviewDrill::meaning, today), (Asked{2, true, 0}));
  EXPECT_EQ(NextDueDay(ReviewDrill::meaning, today), today + 1);
}

// At most 20 new words per drill and day; never an empty entry; the drill
// ends when nothing is due and no new word is left.
TEST(ReviewQueue, TwentyNewWordsPerDrillAndDayAndNoEmptyEntry) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  OpenHistory(LoadReviewSet(NumberedSet(30)));  // pages 1 and 2: records 31 to 40 are empty
  for (int word = 1; word <= 20; ++word) {
    ASSERT_EQ(Choose(ReviewDrill::reading, day0), (Asked{word, true, 0}));
    Answer(ReviewDrill::reading, static_cast<int16_t>(word), true, OnDay(day0));
  }
  EXPECT_EQ(Choose(ReviewDrill::reading, day0), (Asked{0, false, 0}));
  EXPECT_EQ(Choose(ReviewDrill::japaneseWord, day0), (Asked{1, true, 0}));
  Answer(ReviewDrill::japaneseWord, 1, true, OnDay(day0));
  EXPECT_EQ(AnswersOnDay(day0), 21);
  EXPECT_EQ(CardsDueOnDay(day0 + 1), 0);
  EXPECT_EQ(CardsDueOnDay(day0 + 2), 21);
  EXPECT_EQ(NextDueDay(ReviewDrill::reading, day0), day0 + 2);
  EXPECT_EQ(NextDueDay(ReviewDrill::meaning, day0), std::nullopt);
  // The next day (after midnight counts for the evening before): words 21 to 30, then nothing.
  EXPECT_EQ(Choose(ReviewDrill::reading, ReviewDayOf(OnDay(day0, 27))), (Asked{0, false, 0}));
  for (int word = 21; word <= 30; ++word) {
    ASSERT_EQ(Choose(ReviewDrill::reading, day0 + 1), (Asked{word, true, 0}));
    Answer(ReviewDrill::reading, static_cast<int16_t>(word), true, OnDay(day0 + 1));
  }
  EXPECT_EQ(Choose(ReviewDrill::reading, day0 + 1), (Asked{0, false, 0}));
  // The range in force bounds the new words.
  programState.pageFrom = 2;
  programState.pageTo = 2;
  EXPECT_EQ(Choose(ReviewDrill::meaning, day0 + 1), (Asked{21, true, 0}));
}

// A word changed by the vocabulary editor starts again as a new card: it is
// not asked as due, it comes among the new words in dictionary order, and
// its next answer is a first answer.
TEST(ReviewQueue, AChangedWordStartsAfresh) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(5));
  OpenHistory(name);
  for (int16_t word : {int16_t{1}, int16_t{2}}) {
    Choose(ReviewDrill::reading, day0);
    Answer(ReviewDrill::reading, word, true, OnDay(day0));
  }
  FixtureWord changed = NumberedWord(2);
  WordRecord record = MakeWordRecord(changed.codes, "changed", changed.meaning);
  SeekRecord(programState.dictionaryFile, 2);
  WriteRecord(programState.dictionaryFile, EncodeWordRecord(record));

  ReviewChoice first = ChooseReviewWord(ReviewDrill::reading, day0 + 2, {0, 0, 0});
  EXPECT_EQ(first.word, 1);
  EXPECT_FALSE(first.isNew);
  ReviewChoice second = ChooseReviewWord(ReviewDrill::reading, day0 + 2, {1, 0, 0});
  EXPECT_EQ(second.word, 2);
  EXPECT_TRUE(second.isNew);
  EXPECT_EQ(programState.currentWord.reading.Text(), PadText("changed", 20));
  RecordReviewAnswer(ReviewDrill::reading, 2, "changed", true, OnDay(day0 + 3), 1000);
  CloseHistory();
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT reps || ' ' || last_day || ' ' || stability || ' ' || "
                                        "substr(word_key, 25) FROM card WHERE word = 2 AND drill = 1"),
            "1 20003 2.3065 changed             ");
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT ifnull(elapsed_days, 'NULL') FROM review ORDER BY id DESC"), "NULL");
}

// One word's answers, with the card's state after each beside the values
// worked from the formulas by hand.
TEST(ReviewQueue, OneWordsAnswersThroughTheHistory) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  std::string name = LoadReviewSet(NumberedSet(3));
  OpenHistory(name);
  Answer(ReviewDrill::reading, 1, true, OnDay(day0));
  Answer(ReviewDrill::reading, 1, true, OnDay(day0 + 1));
  CloseHistory();
  // Two right answers a day apart: S 7.3153, D 2.1112142, due 7 days later.
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT printf('%.4f %.7f %d %d %d', stability, difficulty, due_day, "
                                        "reps, lapses) FROM card"),
            "7.3153 2.1112142 20008 2 0");
  EXPECT_EQ(QueryHistory(name + ".rev", "SELECT group_concat(ifnull(elapsed_days, 'NULL') || ':' || due_day, ' ') "
                                        "FROM review"),
            "NULL:20002 1:20008");
}

// Past the page range the new words go on to the end of the data set, then
// from the first word up to the range; the drill ends with the reason.
TEST(ReviewQueue, NewWordsGoOnPastTheRangeAndTheEndSaysWhy) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  FixtureDataSet set = NumberedSet(45);  // pages 1 to 3, records 46 to 60 empty
  set.pageFrom = 2;
  set.pageTo = 2;
  OpenHistory(LoadReviewSet(set));
  WriteHistoryMeta("new_words_per_day", "99");
  std::vector<int> order;
  for (int n = 0; n < 45; ++n) {
    ReviewChoice choice = ChooseReviewWord(ReviewDrill::reading, day0, {0, 0, 0});
    ASSERT_TRUE(choice.isNew) << n;
    order.push_back(choice.word);
    Answer(ReviewDrill::reading, choice.word, true, OnDay(day0));
  }
  std::vector<int> expected;
  for (int w = 21; w <= 45; ++w) expected.push_back(w);
  for (int w = 1; w <= 20; ++w) expected.push_back(w);
  EXPECT_EQ(order, expected);
  ReviewChoice end = ChooseReviewWord(ReviewDrill::reading, day0, {0, 0, 0});
  EXPECT_EQ(end.word, 0);
  EXPECT_EQ(end.end, ReviewDayEnd::allMet);
  EXPECT_EQ(CountReviewDay(ReviewDrill::reading, day0).newLeft, 0);

  // Another drill stops at the day's limit while words are left.
  WriteHistoryMeta("new_words_per_day", "2");
  for (int w : {21, 22}) {
    ASSERT_EQ(ChooseReviewWord(ReviewDrill::meaning, day0, {0, 0, 0}).word, w);
    Answer(ReviewDrill::meaning, static_cast<int16_t>(w), true, OnDay(day0));
  }
  end = ChooseReviewWord(ReviewDrill::meaning, day0, {0, 0, 0});
  EXPECT_EQ(end.word, 0);
  EXPECT_EQ(end.end, ReviewDayEnd::newWordsLimit);
  EXPECT_EQ(end.limit, 2);
  // Words introduced but not yet answered are never chosen and count as met today.
  WriteHistoryMeta("new_words_per_day", "3");
  EXPECT_EQ(ChooseReviewWord(ReviewDrill::japaneseWord, day0, {0, 0, 0}, {21, 23}).word, 22);
  WriteHistoryMeta("new_words_per_day", "2");
  EXPECT_EQ(ChooseReviewWord(ReviewDrill::japaneseWord, day0, {0, 0, 0}, {21, 23}).word, 0);
}

// The most reviews a day stop the due cards of a drill (new words still come
// under their own limit); the counts a menu shows follow the day.
TEST(ReviewQueue, TheMostReviewsADayAndTheDaysCounts) {
  ScopedHeadless headless("");
  ScopedHistoryClose closing;
  OpenHistory(LoadReviewSet(NumberedSet(10)));
  for (int16_t w = 1; w <= 3; ++w) Answer(ReviewDrill::reading, w, true, OnDay(day0));  // due day0 + 2
  Answer(ReviewDrill::reading, 4, true, OnDay(day0 + 3));                               // due day0 + 5
  const int32_t today = day0 + 4;
  ReviewDayCounts counts = CountReviewDay(ReviewDrill::reading, today);
  EXPECT_EQ(counts.dueNow, 3);
  EXPECT_EQ(counts.newLeft, 6);  // words 5 to 10, under the limit of 20
  EXPECT_EQ(counts.answersToday, 0);
  EXPECT_EQ(counts.dueTomorrow, 1);
  WriteHistoryMeta("max_reviews_per_day", "2");
  WriteHistoryMeta("new_words_per_day", "1");
  // Of the 3 due, the cap lets 2 be asked today: the counts say so.
  EXPECT_EQ(CountReviewDay(ReviewDrill::reading, today).dueNow, 2);
  for (int n = 0; n < 2; ++n) {
    ReviewChoice choice = ChooseReviewWord(ReviewDrill::reading, today, {0, 0, 0});
    ASSERT_FALSE(choice.isNew);
    EXPECT_EQ(choice.dueLeft, 2 - n);
    Answer(ReviewDrill::reading, choice.word, true, OnDay(today));
  }
  ReviewChoice next = ChooseReviewWord(ReviewDrill::reading, today, {0, 0, 0});
  EXPECT_EQ(next.word, 5);
  EXPECT_TRUE(next.isNew);
  Answer(ReviewDrill::reading, 5, true, OnDay(today));
  ReviewChoice end = ChooseReviewWord(ReviewDrill::reading, today, {0, 0, 0});
  EXPECT_EQ(end.word, 0);
  EXPECT_EQ(end.end, ReviewDayEnd::reviewsLimit);
  EXPECT_EQ(end.limit, 2);
  // The card held back by the cap is not offered today: none due.
  counts = CountReviewDay(ReviewDrill::reading, today);
  EXPECT_EQ(counts.dueNow, 0);
  EXPECT_EQ(counts.newLeft, 0);
  EXPECT_EQ(counts.answersToday, 3);
  EXPECT_EQ(counts.dueTomorrow, 1);
  // No limit again: the last due card is asked.
  WriteHistoryMeta("max_reviews_per_day", "0");
  EXPECT_FALSE(ChooseReviewWord(ReviewDrill::reading, today, {0, 0, 0}).isNew);
}

}  // namespace
