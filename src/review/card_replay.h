#pragma once
// A card's state as a function of its answers: the scheduler run over a
// word's answers of one drill in the order they were given. The card table
// keeps this result so that a choice reads one row; where that row is lost
// or damaged, or where an answer is changed afterwards (an overruled
// verdict, new scheduler parameters), the replay gives the card again.
#include <cstdint>
#include <optional>
#include <span>

#include "review/review.h"

// One answer as the replay needs it.
struct ReplayedAnswer {
  int32_t day = 0;     // the review day it was given on
  bool right = false;
  bool newCard = false;  // given to a word without a matching card (elapsed_days NULL)
};

// A card as the card table holds it.
struct ReplayedCard {
  CardMemory memory;
  int32_t dueDay = 0;
  int32_t lastDay = 0;
  int64_t reps = 0;
  int64_t lapses = 0;
};

// The card the answers leave behind, exactly as recording them one by one
// does (the first answer, and every answer to a new card, starts the card
// afresh; a day earlier than the last counts as the same day); nothing for
// no answers. Pure: reads and writes nothing.
std::optional<ReplayedCard> ReplayCard(std::span<const ReplayedAnswer> answers);

// The card after one more answer to the card before it (none for a new card),
// by the scheduler's settings in force or by the settings given.
ReplayedCard NextCard(const std::optional<ReplayedCard>& before, const ReplayedAnswer& answer);
ReplayedCard NextCard(const std::optional<ReplayedCard>& before, const ReplayedAnswer& answer,
                      const SchedulerSettings& settings);
