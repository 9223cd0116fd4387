#pragma once
// A learner who answers words day by day as the scheduler asks them, and
// recalls each with the chance that FSRS-6 gives under parameters of their
// own (different from the defaults the scheduler starts with): a history
// whose true parameters are known, for testing and measuring the fitting.
#include <cstdint>
#include <vector>

#include "review/fsrs_fit.h"

struct LearnerPlan {
  uint64_t seed = 1;
  int answers = 10000;      // days are played until this many answers are given
  int newPerDay = 20;       // new words each day practised
  double skipChance = 0.1;  // the chance of a day without practice
  double firstRight = 0.7;  // the chance that a new word's first answer is right
  FsrsWeights truth{};      // the learner's memory (SimulatedLearnerTruth by default)
  FsrsWeights scheduling = fsrsParameters;  // what the scheduler asks by
  double desiredRetention = 0.9;
};

struct SimulatedAnswer {
  int card = 0;
  int32_t day = 0;  // review day from 0
  bool right = false;
  int elapsedDays = -1;  // days since the card's answer before; -1 for its first
};

// The known parameters of the simulated learner's memory.
FsrsWeights SimulatedLearnerTruth();
// A plan with the learner's parameters and this many answers.
LearnerPlan MakeLearnerPlan(int answers, uint64_t seed);
// The answers of the plan's learner in the order given: each day, the due
// cards (lowest retrievability first; a wrong one asked again the same day
// until right), then the new words. The same plan gives the same answers.
std::vector<SimulatedAnswer> SimulateLearner(const LearnerPlan& plan);
// The answers as the fitting reads them from a history.
std::vector<FsrsAnswer> FittingAnswers(const std::vector<SimulatedAnswer>& answers);
