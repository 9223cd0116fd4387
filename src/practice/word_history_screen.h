#pragma once
// A word's history, shown from the verdict screen of a review drill.
#include <cstdint>

// Shows the history of currentWord (record word): for each drill its card
// (due date, stability, difficulty, answers, lapses) and its last ten
// answers with date, typed answer and verdict; waits for a key and puts the
// screen back as it was, the verdict screen.
void ShowWordHistory(int16_t word);
