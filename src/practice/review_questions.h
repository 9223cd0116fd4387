#pragma once
// The part of the drill loop that is review's own: the choice of a question
// from the history (a new word introduced first), the answer into the
// history, and the report's line.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sound_clock.h"
#include "practice/drill_common.h"
#include "review/review.h"

// The header's source line while the drills review, after a first line
// (which may end "from the").
std::string ReviewSourceLine(const std::string& firstLine);

// Chooses the next word of a review drill for today, loads it into
// currentWord and writes "( No. n )" with how many words are still due. When
// the setting says so, new words are first introduced and wait, at most four
// at a time, unrecorded until answered: a word that has waited for three
// other questions is asked; else a due card (not the last one asked); else,
// while fewer than four wait and the day's limit allows, the next new word
// is introduced (before a word that has waited long enough, while nothing is
// due); else the word that has waited longest. Number 1 starts a drill
// afresh and forgets the words still waiting. Nothing when the drill ends here: nothing due and
// no new word left (the lines say why and when the next words are due) or a
// failure of the history (its line); either is on the screen and a key has
// been read.
std::optional<int16_t> ChooseReviewQuestion(const DrillHeader& header, int number);
// Records the answer to word, asked at shown, in the history; it is on the
// disk when this returns true. False after a failure of the history, whose
// line is then on the screen and a key has been read.
bool RecordReviewQuestion(ReviewDrill drill, int16_t word, const DrillAnswer& answer, const LocalTime& shown);
// The report's line for the drill: answers today, cards still due today
// (overdue included) and cards due exactly tomorrow (or the line of a
// failure of the history).
std::string ReviewReportLine(ReviewDrill drill);
// The line that says why a review drill has nothing more to ask today.
std::string ReviewEndLine(ReviewDayEnd end, int limit);
