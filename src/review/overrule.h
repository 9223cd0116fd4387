#pragma once
// The learner's overrule of a wrong verdict: an answer judged wrong counted
// as right after all.

// True when the answer recorded last (RecordReviewAnswer, in this opening of
// the history) was wrong and has not been overruled.
bool CanOverruleLastAnswer();

// Turns the answer recorded last, a wrong one, into a right one in one
// transaction, committed before it returns: its row in review gets
// correct = 1 and the stability, difficulty and due day that a right answer
// would have given, worked out by the scheduler from the card as it was
// before that answer (FirstAnswerMemory for a new card); the card takes them
// (its lapse taken back); the running totals count the answer as right.
// Nothing changes when the answer's row or its card is no longer as that
// answer left it, or when CanOverruleLastAnswer is false: false then. Throws
// HistoryError, with nothing changed.
bool OverruleLastAnswer();
