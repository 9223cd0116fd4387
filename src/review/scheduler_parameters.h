#pragma once
// The 21 parameters of FSRS-6 (w0 to w20): the published defaults, the
// bounds within which the fitting keeps them (and outside which a history's
// stored parameters are not used), and the range of the desired retention.
#include <array>

using FsrsWeights = std::array<double, 21>;

inline constexpr FsrsWeights fsrsParameters = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// w17 and w18 are capped at 2, as for one relearning step.
inline constexpr FsrsWeights fsrsLowerBounds = {0.001, 0.001, 0.001, 0.001, 1,     0.001, 0.001,
                                                0.001, 0,     0,     0.001, 0.001, 0.001, 0.001,
                                                0,     0,     1,     0,     0,     0.01,  0.1};
inline constexpr FsrsWeights fsrsUpperBounds = {100, 100, 100, 100, 10, 4,   4,   0.75, 4.5, 0.8, 3.5,
                                                5,   0.25, 0.9, 4,  1,  6,   2,   2,    0.8, 0.8};

inline constexpr double defaultDesiredRetention = 0.90;
inline constexpr double lowestDesiredRetention = 0.70;
inline constexpr double highestDesiredRetention = 0.97;
