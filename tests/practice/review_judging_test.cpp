// Review's judging of readings and meanings, beside the judging of pages.
#include "practice/review_judging.h"

#include <gtest/gtest.h>

#include <string>

#include "common/records.h"
#include "practice/match_meaning.h"

namespace {

struct Case {
  const char* stored;
  const char* answer;
  bool inReview;
};

// Readings: any item of the stored reading, in any spelling of its kana.
TEST(ReviewJudging, ReadingsAsKanaAgainstEachItem) {
  const Case cases[] = {
      {"kirei, utsukushii", "utsukusii", true},
      {"kirei, utsukushii", " KIREI ", true},
      {"kirei, utsukushii", "kirei, utsukushii", false},  // two items are no kana
      {"kirei; utsukushii", "utukusii", true},
      {"taberu", "tabero", false},
      {"taberu", "", false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadingMatchesAsKana(c.answer, PadText(c.stored, 20)), c.inReview) << c.stored << " / " << c.answer;
}

// Meanings: what MatchMeaning accepts, and also an item typed whole wherever
// it stands, leading spaces and a final full stop not counting. A shorter
// text than an item stays wrong (the learner may overrule it).
TEST(ReviewJudging, MeaningsAcceptEveryItemTypedWhole) {
  const Case cases[] = {
      {"to eat, to drink", "to eat", true},
      {"to eat, to drink", "  to drink", true},
      {"to eat, to drink", "eat", false},
      {"telephone call, phone call", "phone call", true},
      {"house; home.", "home", true},
      {"house; home.", "home.", true},
      {"from now on, after this", "after this", true},
      {"from now on, after this", "from now", false},
      {"one (number)", "one", false},
      {"to eat, to drink", "", false},
      {"to eat, to drink", "to eat, to drink", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeaningMatchesInReview(c.answer, PadText(c.stored, 30)), c.inReview) << c.stored << " / " << c.answer;
}

}  // namespace
