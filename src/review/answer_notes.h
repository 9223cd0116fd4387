#pragma once
// What the queue holds in memory, read from the history once (per opening,
// per day) and then kept up to date by each answer, so that the next choice
// reads little.
#include <cstdint>

// An answer just committed, for the drill's due cards held (if any).
void NoteAnswerForQueue(int drill, int word, int32_t day, int32_t dueDay);
// The drill's cards due on the day that can be asked (their word still in
// the dictionary and the same), as the queue holds them.
int DueCardsToAsk(int drill, int32_t today);
