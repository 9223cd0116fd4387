#pragma once
// The review settings: new words a day, most reviews a day, desired
// retention and introductions of new words.

// Option 5 of the practice-source screen. Shows the settings of the history
// (the defaults while there is none) and changes one at a time; a value
// typed out of its range is refused with a message and the old value stays.
// The history is opened when it exists, and made only when a value is
// changed. Returns with the whole screen as the text window.
void ChangeReviewSettings();
