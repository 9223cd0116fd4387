#pragma once
// What the queue and the progress figures hold in memory, read from the
// history once (per opening, per day) and then kept up to date by each
// answer, so that the next choice and the next drawing read little.
#include <cstdint>

// An answer just committed, for the progress figures held (if any).
void NoteAnswerForProgress(int drill, int word, int32_t day, bool right, bool laterDay, int answerMs,
                           int32_t dueDay, double stability);
// An answer just committed, for the drill's due cards held (if any).
void NoteAnswerForQueue(int drill, int word, int32_t day, int32_t dueDay);
