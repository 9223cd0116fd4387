#pragma once
// The progress screen of the show submenu: the learner's history of answers
// as charts, drawn in the data set's graphics colours.
#include <cstdint>

#include "review/review.h"

// Show-submenu option 5. Graphics mode with the figures of the history for
// today and the scheduler in use (or a line saying that there is no history
// yet, or the line of its failure). "f" fits the scheduler's parameters to
// the answers, "d" goes back to the defaults, any other key returns, in
// text mode.
void ShowProgress();
// Draws the whole screen for these figures of day today on a cleared
// graphics screen, without waiting.
void DrawProgress(const ProgressFigures& figures, int32_t today);
