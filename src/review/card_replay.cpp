/*
 * Computes a card's next state from the card before it and one answer. ReplayCard folds a list of
 * answers through the same step, starting from no card, using the settings in force, so a replayed
 * card matches one recorded answer by answer.
 */
#include "review/card_replay.h"

#include <algorithm>
#include <limits>

ReplayedCard NextCard(const std::optional<ReplayedCard>& before, const ReplayedAnswer& answer) {
  return NextCard(before, answer, SchedulerInUse());
}

ReplayedCard NextCard(const std::optional<ReplayedCard>& before, const ReplayedAnswer& answer,
                      const SchedulerSettings& settings) {
  const FsrsWeights& w = settings.weights;
  ReplayedCard card;
  // Missing history or a new-card answer starts fresh memory, with reps 1 and lapses 0.
  if (!before || answer.newCard) {
    card.memory = FirstAnswerMemory(answer.right, w);
    card.reps = 1;
    card.lapses = 0;
  } else {
    // Days apart in 64 bits: a clock set back counts as the same day.
    int64_t elapsed = std::max<int64_t>(0, int64_t{answer.day} - before->lastDay);
    // Capped so the cast to int below stays within int32_t.
    elapsed = std::min<int64_t>(elapsed, std::numeric_limits<int32_t>::max());
    card.memory = NextAnswerMemory(before->memory, static_cast<int>(elapsed), answer.right, w);
    card.reps = before->reps + 1;
    // A wrong answer counts as a lapse only on a later day; a second wrong answer the same day
    // adds none.
    card.lapses = before->lapses + (!answer.right && elapsed > 0 ? 1 : 0);
  }
  card.lastDay = answer.day;
  const int days = DaysUntilDue(card.memory.stability, answer.right, w, settings.desiredRetention);
  // The sum is capped at int32_t's largest value, so a far due day cannot overflow.
  card.dueDay = static_cast<int32_t>(std::min<int64_t>(int64_t{answer.day} + days, std::numeric_limits<int32_t>::max()));
  return card;
}

std::optional<ReplayedCard> ReplayCard(std::span<const ReplayedAnswer> answers) {
  std::optional<ReplayedCard> card;
  for (const ReplayedAnswer& answer : answers) card = NextCard(card, answer);
  return card;
}
