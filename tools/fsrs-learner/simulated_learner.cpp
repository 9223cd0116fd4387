/*
 * Plays a learner through days of practice, with two memory states per card: what the scheduler
 * believes under plan.scheduling and what the learner really holds under plan.truth.
 * SimulateLearner draws each answer from the true memory's retrievability but sets the due day
 * from the scheduled memory, so the history shows how far the two parameter sets differ. One
 * generator, seeded from the plan, makes every random draw. FittingAnswers then keeps only what
 * the fitting reads.
 */
#include "simulated_learner.h"

#include <algorithm>
#include <deque>
#include <random>

#include "review/review.h"

namespace {

// Both memories are updated with the same elapsed days and results; only the parameters they are
// updated under differ.
struct LearnerCard {
  CardMemory scheduled;  // as the scheduler knows it
  CardMemory truth;      // as the learner's memory is
  int32_t lastDay = 0;
  int32_t dueDay = 0;
};

}  // namespace

FsrsWeights SimulatedLearnerTruth() {
  // Slower to forget a word once right, quicker after a slip, steeper decay.
  return {0.6,  1.8, 4.5,  12.0, 5.8, 1.1,    2.2,    0.02, 1.4, 0.25, 1.1,
          1.9,  0.1, 0.35, 1.3,  0.6014, 1.8729, 0.4,  0.2, 0.1,  0.3};
}

LearnerPlan MakeLearnerPlan(int answers, uint64_t seed) {
  LearnerPlan plan;
  plan.seed = seed;
  plan.answers = answers;
  // About a year of days, whatever the size.
  plan.newPerDay = std::max(5, answers / 400);
  plan.truth = SimulatedLearnerTruth();
  return plan;
}

std::vector<SimulatedAnswer> SimulateLearner(const LearnerPlan& plan) {
  std::mt19937_64 random(plan.seed);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  std::vector<LearnerCard> cards;
  std::vector<SimulatedAnswer> answers;
  // A new card's elapsed days are -1; a card asked again on the same day gets 0.
  auto Answer = [&](int index, int32_t day, bool isNew) {
    LearnerCard& card = cards[static_cast<size_t>(index)];
    SimulatedAnswer answer{index, day, false, isNew ? -1 : day - card.lastDay};
    if (isNew) {
      answer.right = chance(random) < plan.firstRight;
      card.scheduled = FirstAnswerMemory(answer.right, plan.scheduling);
      card.truth = FirstAnswerMemory(answer.right, plan.truth);
    } else {
      answer.right = chance(random) < Retrievability(answer.elapsedDays, card.truth.stability, plan.truth);
      card.scheduled = NextAnswerMemory(card.scheduled, answer.elapsedDays, answer.right, plan.scheduling);
      card.truth = NextAnswerMemory(card.truth, answer.elapsedDays, answer.right, plan.truth);
    }
    card.lastDay = day;
    card.dueDay = day + DaysUntilDue(card.scheduled.stability, answer.right, plan.scheduling, plan.desiredRetention);
    answers.push_back(answer);
    return answer.right;
  };
  // The count is checked only when a day begins, so the last day can go past plan.answers.
  for (int32_t day = 0; static_cast<int>(answers.size()) < plan.answers; ++day) {
    // A skipped day asks nothing; due cards wait and gather elapsed days.
    if (chance(random) < plan.skipChance) continue;
    std::vector<std::pair<double, int>> due;
    for (size_t i = 0; i < cards.size(); ++i)
      if (cards[i].dueDay <= day)
        due.push_back({Retrievability(day - cards[i].lastDay, cards[i].scheduled.stability, plan.scheduling),
                       static_cast<int>(i)});
    // Pairs sort by retrievability, then by index, so the card least likely remembered comes
    // first.
    std::sort(due.begin(), due.end());
    std::deque<int> again;  // wrong today: asked again after the others
    for (const auto& [r, index] : due)
      if (!Answer(index, day, false)) again.push_back(index);
    for (int n = 0; n < plan.newPerDay; ++n) {
      cards.push_back({});
      if (!Answer(static_cast<int>(cards.size()) - 1, day, true)) again.push_back(static_cast<int>(cards.size()) - 1);
    }
    while (!again.empty()) {
      int index = again.front();
      again.pop_front();
      // A wrong card goes back to the end of the queue until it is answered right.
      if (!Answer(index, day, false)) again.push_back(index);
    }
  }
  return answers;
}

std::vector<FsrsAnswer> FittingAnswers(const std::vector<SimulatedAnswer>& answers) {
  std::vector<FsrsAnswer> out;
  out.reserve(answers.size());
  for (const SimulatedAnswer& a : answers) out.push_back({a.card, a.elapsedDays, a.right});
  return out;
}
