#pragma once
// Where the drills take their words from: a range of dictionary pages, the
// problem file, or the words due for review.

// Main-menu option 4. Returns with the whole screen as the text window. When
// the problem file is chosen it stays open for the drills and the word pages
// viewer while fromProblemFile is on. Choosing review opens the history
// (making DATASET.rev on first use) and leaves it open for the run.
void ChoosePracticeSource();
// At start-up: when DATASET.rev exists it is opened for the run (never made
// here) and review is chosen when it was the source in use. A history that
// cannot be opened is left untouched: its line is shown, a key waited for,
// and the run goes on without it.
void RestorePracticeSource();
// True when from..to is a range the drills can draw from: 1 <= from <= to and
// the first word of page to exists among wordCount words.
bool ValidPageRange(int from, int to, int wordCount);
