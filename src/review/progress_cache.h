#pragma once
// What the progress figures need, held in memory: every card's drill, due
// day and stability, and the answers of a window of days. Read from the
// history once per opening (and per day), then kept up to date by each
// answer, so that drawing the progress screen reads no more than it must.
#include <cstdint>

// An answer just committed, for the figures held in memory (if any).
void NoteAnswerForProgress(int drill, int word, int32_t day, bool right, bool laterDay, int answerMs,
                           int32_t dueDay, double stability);
