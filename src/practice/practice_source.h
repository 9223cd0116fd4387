#pragma once
// Where the drills take their words from: a range of dictionary pages or the
// problem file.

// Main-menu option 4. Returns with the whole screen as the text window. When
// the problem file is chosen it stays open for the drills and the word pages
// viewer while fromProblemFile is on.
void ChoosePracticeSource();
// True when from..to is a range the drills can draw from: 1 <= from <= to and
// the first word of page to exists among wordCount words.
bool ValidPageRange(int from, int to, int wordCount);
