#pragma once
// What a verdict in review adds below the drill's own texts: the whole word,
// and after a wrong verdict the learner's overrule with "!".

// The key that overrules a wrong verdict.
constexpr char overruleKey = '!';

// The word of the question whole, in the rows between the verdict and the
// prompt to go on: its glyphs and the first 30 characters of its meaning at
// y = 322, its reading in hiragana (in romaji when the conversion setting is
// not 'y', or when it reads as no kana) at y = 344. The 8x8 font is in force.
void ShowWholeWord();
// "Press ! if you were right after all." at (20, 370).
void OfferOverrule();
// The key "!" after a wrong verdict: the answer counted as right in the
// history (OverruleLastAnswer) and "Counted as right." at (20, 370) in place
// of the offer; true then. False, with the verdict standing and the reason
// on that line, when the history could not change it.
bool OverruleVerdict();
