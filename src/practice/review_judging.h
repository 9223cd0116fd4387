#pragma once
// How the drills judge an answer in review, beyond the judging of pages and
// the problem file: readings compared as kana, and another word of the data
// set with the asked meaning told apart from a wrong answer.
#include <string_view>

#include "common/records.h"

// True when the typed reading reads (romaji_reader.h) as the same kana as
// the stored reading or as one of its items (MatchMeaningItems).
bool ReadingMatchesAsKana(std::string_view answer, std::string_view storedReading);

// The meaning drill's answer in review: MatchMeaning with leading spaces not
// counting, or the answer equal to any item of the meaning (MatchMeaningItems,
// a full stop at the end not counting), even where MatchMeaning would look
// only at an earlier occurrence inside another item ("phone call" in
// "telephone call, phone call").
bool MeaningMatchesInReview(std::string_view answer, std::string_view storedMeaning);

// A word of the dictionary whose reading, or one of its items, reads as the
// same kana as the answer and whose meaning shares an item
// (MatchMeaningItems) with askedMeaning: its record number, or 0. Asked
// after ReadingMatchesAsKana said no, so the word is never the one asked.
// Looks the kana up in an index of every word's reading kept in memory,
// made from the dictionary's columns (word_column.h) when first needed and
// again after the dictionary file changed.
int OtherWordWithMeaning(std::string_view answer, std::string_view askedMeaning);

// Makes the index of OtherWordWithMeaning, and the meaning column it
// compares with, now unless they are up to date, so that judging an answer
// is the look-up alone.
void PrepareOtherWordIndex();

// The English-to-Japanese drill's judgement of an answer in review.
enum class ReadingVerdict { right, otherWord, wrong };
// Right when MatchMeaning accepts the answer for the asked word's reading or
// ReadingMatchesAsKana does; otherWord when OtherWordWithMeaning finds a word
// for it; else wrong.
ReadingVerdict JudgeReadingInReview(std::string_view answer, const WordRecord& asked);
