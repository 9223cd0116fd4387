#pragma once
// The part of the drill loop that is review's own: the choice of a question
// from the history, the answer into the history, and the report's line.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sound_clock.h"
#include "practice/drill_common.h"
#include "review/review.h"

// The header's source line while the drills review.
extern const char* const reviewSourceLine;

// Chooses the next word of a review drill for today, loads it into
// currentWord and writes "( No. n )" with how many words are still due.
// Nothing when the drill ends here: nothing due and no new word left (the
// line says when the next words are due) or a failure of the history (its
// line); either line is on the screen and a key has been read.
std::optional<int16_t> ChooseReviewQuestion(ReviewDrill drill, int number);
// Records the answer to word, asked at shown, in the history; it is on the
// disk when this returns true. False after a failure of the history, whose
// line is then on the screen and a key has been read.
bool RecordReviewQuestion(ReviewDrill drill, int16_t word, const DrillAnswer& answer, const LocalTime& shown);
// The report's line: answers given today and words due tomorrow (or the
// line of a failure of the history).
std::string ReviewReportLine();
// A day number as its date, "2026-12-14".
std::string DayDate(int32_t day);
