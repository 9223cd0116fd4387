#pragma once
// What the review routines hold in memory of the answers just committed: the
// queue's due cards, read from the history once (per opening, per day) and
// then kept up to date by each answer, so that the next choice reads little;
// and the last answer with its card before it, for the overrule.
#include <cstdint>

#include "review/review.h"

// An answer just committed, for the drill's due cards held (if any).
void NoteAnswerForQueue(int drill, int word, int32_t day, int32_t dueDay);

// An answer just committed and what the scheduler worked it out from.
struct CommittedAnswer {
  int64_t reviewId = 0;  // its row in review
  int drill = 0;
  int word = 0;
  int32_t day = 0;
  bool right = false;
  bool cardKnown = false;  // the card matched the word: `before` and `elapsed` hold
  CardMemory before;
  int elapsed = 0;
  bool laterDay = false;  // the card was last answered on an earlier day
  bool lapseCounted = false;
  CardMemory after;
  int32_t dueDay = 0;
};
// Keeps the answer as the one an overrule would change.
void NoteAnswerForOverrule(const CommittedAnswer& answer);
// The drill's cards due on the day that can be asked (their word still in
// the dictionary and the same), as the queue holds them.
int DueCardsToAsk(int drill, int32_t today);
