#pragma once
// The progress screen's panels for the scheduler's parameters: fitting them
// to the learner's answers (key "f") and going back to the defaults (key
// "d"). Each draws over the screen and returns after its last key; the
// caller draws the screen again.
#include <cstdint>

#include "review/chart_drawing.h"

// Fits with a progress bar, polling keys between batches (Esc cancels and
// keeps the parameters in force), then shows the figures and whether the
// fitted parameters were adopted; or says how many more answers a fit needs.
void RunFittingPanel(int32_t today, const ChartInks& inks);
// Asks, then goes back to the default parameters (y) or leaves all as it is.
void RunDefaultsPanel(const ChartInks& inks);
