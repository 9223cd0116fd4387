// The fitting: its model's gradient against finite differences, the
// reference optimizer's check values, the items it takes from answers, and
// a fit of a simulated learner's history against the learner's true parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "review/fsrs_fit.h"
#include "review/review.h"
#include "simulated_learner.h"

namespace {

// Cards as (grade, elapsed days) lists; every later-day answer after the first is an item.
FsrsItemSet ItemsOf(const std::vector<std::vector<FsrsReview>>& cards) {
  FsrsItemSet set;
  for (const auto& card : cards) {
    auto start = static_cast<uint32_t>(set.reviews.size());
    for (size_t k = 0; k < card.size(); ++k) {
      set.reviews.push_back(card[k]);
      if (k > 0 && card[k].elapsedDays > 0) set.items.push_back({start, static_cast<uint32_t>(k + 1)});
    }
  }
  return set;
}

// Every branch: same-day answers of each grade (above and below the floor
// of right answers), lapses where either side of the min is taken, recalls
// of each grade, difficulty clamped at 10 after many lapses.
const std::vector<std::vector<FsrsReview>> branchCards = {
    {{3, 0}, {3, 3}, {1, 5}, {1, 0}, {3, 0}, {3, 2}, {2, 4}, {4, 7}, {3, 10}, {1, 20}},
    {{1, 0}, {1, 0}, {3, 0}, {1, 2}, {3, 1}, {3, 30}, {2, 0}, {4, 0}, {3, 45}},
    {{4, 0}, {2, 3}, {1, 60}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {3, 2}, {3, 5}},
    {{2, 0}, {3, 1}, {3, 400}, {1, 2}, {3, 0}, {2, 9}},
};

TEST(FsrsModel, GradientMatchesFiniteDifferencesInEveryBranch) {
  const FsrsItemSet set = ItemsOf(branchCards);
  for (const FsrsWeights& w : {fsrsParameters, SimulatedLearnerTruth()}) {
    std::array<double, 21> analytic{};
    double loss = 0;
    for (const FsrsItem& item : set.items) loss += ItemLoss(set, item, w, 1.0, &analytic);
    auto Loss = [&](const FsrsWeights& at) {
      double sum = 0;
      for (const FsrsItem& item : set.items) sum += ItemLoss(set, item, at, 1.0, nullptr);
      return sum;
    };
    EXPECT_NEAR(Loss(w), loss, 1e-12);
    for (size_t j = 0; j < 21; ++j) {
      const double h = 1e-6 * std::max(1.0, std::abs(w[j]));
      FsrsWeights up = w, down = w;
      up[j] += h;
      down[j] -= h;
      const double numeric = (Loss(up) - Loss(down)) / (2 * h);
      EXPECT_NEAR(analytic[j], numeric, 1e-5 * std::max(1.0, std::abs(numeric))) << "w" << j;
    }
  }
}

TEST(FsrsModel, PredictionIsTheSchedulersOwnForRightAndWrong) {
  const std::vector<std::vector<FsrsReview>> cards = {{{3, 0}, {1, 0}, {3, 0}, {3, 2}, {1, 9}, {3, 1}, {3, 6}},
                                                      {{1, 0}, {3, 1}, {3, 0}, {1, 40}, {3, 3}}};
  const FsrsItemSet set = ItemsOf(cards);
  for (const FsrsWeights& w : {fsrsParameters, SimulatedLearnerTruth()}) {
    for (const FsrsItem& item : set.items) {
      const FsrsReview* r = set.reviews.data() + item.start;
      CardMemory m = FirstAnswerMemory(r[0].grade == 3, w);
      for (uint32_t i = 1; i + 1 < item.length; ++i) m = NextAnswerMemory(m, r[i].elapsedDays, r[i].grade == 3, w);
      EXPECT_DOUBLE_EQ(PredictRecall(set, item, w), Retrievability(set.Target(item).elapsedDays, m.stability, w));
    }
  }
}

TEST(FsrsPretraining, ReferenceCheckValues) {
  // Grade 1, elapsed days 1 to 5 with their recall shares and counts, average recall 0.94302857.
  const std::vector<std::array<double, 3>> groups = {
      {1, 435, 0.86666667}, {2, 97, 0.90721649}, {3, 63, 0.73015873}, {4, 38, 0.76315789}, {5, 28, 0.67857143}};
  EXPECT_NEAR(PretrainStability(1, groups, 0.94302857), 0.7355089, 1e-6);

  InitialStabilities three;
  three.stability = {0.4, std::nullopt, 2.3, 10.9};
  three.count = {10, 0, 10, 10};
  auto filled = SmoothInitialStabilities(three);
  ASSERT_TRUE(filled);
  EXPECT_NEAR((*filled)[1], 1.1227008, 1e-6);

  InitialStabilities one;
  one.stability = {std::nullopt, 0.35, std::nullopt, std::nullopt};
  one.count = {0, 5, 0, 0};
  filled = SmoothInitialStabilities(one);
  ASSERT_TRUE(filled);
  const double expected[4] = {0.05738148, 0.35, 0.6242943, 2.2453482};
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR((*filled)[k], expected[k], 1e-6) << k;

  // Right and wrong alone (as Tangocho's answers are): the two between filled in,
  // a smaller stability after a right answer than after a wrong one raised to it
  // when it rests on fewer items.
  InitialStabilities twisted;
  twisted.stability = {3.0, std::nullopt, 2.0, std::nullopt};
  twisted.count = {50, 0, 10, 0};
  filled = SmoothInitialStabilities(twisted);
  ASSERT_TRUE(filled);
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR((*filled)[k], 3.0, 1e-9) << k;
  EXPECT_FALSE(SmoothInitialStabilities(InitialStabilities{}));
}

TEST(FsrsItems, LaterDayAnswersOfEachCardsLastRunInTimeOrder) {
  // Card 1: first, same day, 2 days, 3 days. Card 2: first, 1 day, then begun
  // afresh (its word changed) and 4 days. Card 3: a later answer without its first.
  const std::vector<FsrsAnswer> answers = {{1, -1, true}, {2, -1, false}, {1, 0, false}, {2, 1, true},
                                           {1, 2, true},  {2, -1, true},  {3, 5, true},  {1, 3, false},
                                           {2, 4, true}};
  const FsrsItemSet set = MakeFsrsItems(answers);
  ASSERT_EQ(set.items.size(), 3u);
  auto Describe = [&](const FsrsItem& item) {
    std::string text;
    for (uint32_t i = 0; i < item.length; ++i) {
      const FsrsReview& r = set.reviews[item.start + i];
      text += std::to_string(r.grade) + "/" + std::to_string(r.elapsedDays) + " ";
    }
    return text;
  };
  EXPECT_EQ(Describe(set.items[0]), "3/0 1/0 3/2 ");
  EXPECT_EQ(Describe(set.items[1]), "3/0 1/0 3/2 1/3 ");
  EXPECT_EQ(Describe(set.items[2]), "3/0 3/4 ");
  const FsrsItemSet tail = SelectFsrsItems(set, 2, 10);
  ASSERT_EQ(tail.items.size(), 1u);
  EXPECT_EQ(tail.Target(tail.items[0]).elapsedDays, 4);
}

// The outlier filter: of the items whose only later-day answer is their
// target, by first grade, the smallest buckets of days are dropped until 20
// (or a twentieth) are, then buckets of over 100 days; every item whose first
// later-day answer fell on a dropped bucket's days goes with them.
TEST(FsrsTraining, OutlierFilterDropsSmallAndFarBucketsWithTheirLongerItems) {
  std::vector<std::vector<FsrsReview>> cards;
  auto Add = [&](int count, int days, std::vector<FsrsReview> after = {}) {
    for (int i = 0; i < count; ++i) {
      std::vector<FsrsReview> card = {{3, 0}, {i % 10 == 0 ? 1 : 3, days}};
      card.insert(card.end(), after.begin(), after.end());
      cards.push_back(card);
    }
  };
  Add(80, 1);
  Add(70, 3);
  Add(2, 50);    // smallest: dropped, counting towards the 20
  Add(25, 200);  // too far: dropped, not counting
  // Longer items: their first later-day answer decides.
  Add(10, 1, {{3, 4}});
  Add(1, 50, {{3, 4}});
  Add(1, 200, {{3, 4}});
  FsrsItemSet set;
  for (const auto& card : cards) {
    auto start = static_cast<uint32_t>(set.reviews.size());
    set.reviews.insert(set.reviews.end(), card.begin(), card.end());
    set.items.push_back({start, static_cast<uint32_t>(card.size())});  // the last answer only
  }
  FsrsTraining training = BeginFsrsTraining(set);
  EXPECT_EQ(training.initial.count[2], 150);  // pre-trained on the 80 and the 70
  EXPECT_FALSE(training.initial.stability[0]);
  EXPECT_EQ(training.items.size(), 160u);     // and the 10 longer items of day 1
  EXPECT_FALSE(training.done);
}

// The simulated learner's memory follows known parameters; a fit of their
// history predicts it nearly as well as those, and better than the defaults.
TEST(FsrsFit, RecoversTheSimulatedLearnersMemory) {
  const FsrsItemSet set = MakeFsrsItems(FittingAnswers(SimulateLearner(MakeLearnerPlan(8000, 7))));
  ASSERT_GT(set.items.size(), 3000u);
  const FsrsWeights fitted = FitFsrsParameters(set);
  for (size_t j = 0; j < 21; ++j) {
    EXPECT_GE(fitted[j], fsrsLowerBounds[j]) << j;
    EXPECT_LE(fitted[j], fsrsUpperBounds[j]) << j;
  }
  const double truth = EvaluateFsrs(set, SimulatedLearnerTruth()).logLoss;
  const double defaults = EvaluateFsrs(set, fsrsParameters).logLoss;
  const double ours = EvaluateFsrs(set, fitted).logLoss;
  EXPECT_LT(ours, defaults);
  EXPECT_LT(ours, truth * 1.02) << "truth " << truth << " defaults " << defaults;
  // w15 and w16 (hard and easy) never meet an answer and stay as they are.
  EXPECT_NEAR(fitted[15], fsrsParameters[15], 1e-7);
  EXPECT_NEAR(fitted[16], fsrsParameters[16], 1e-7);
  // The same items give the same parameters.
  EXPECT_EQ(FitFsrsParameters(set), fitted);
}

}  // namespace
