#pragma once
// What identifies a word's record in the history, and reading records of the
// dictionary for review.
#include <cstdint>
#include <string>

#include "common/records.h"

// The record's eight glyph codes (3 characters each) and its reading (20),
// as the card's word_key holds them: 44 bytes.
std::string WordKey(const WordRecord& word);
// How many records the dictionary file holds, record 0 included.
int DictionaryRecords();
// The non-empty entries of a dictionary of this many records; read in blocks
// once, then kept while the dictionary file stays the same.
int NonEmptyWords(int records);
// Dictionary record n, which must be below DictionaryRecords().
WordRecord ReadDictionaryWord(int record);
// The first and last records of the page range in force, within a
// dictionary of this many records; first > last when the range holds none.
void PageRangeRecords(int records, int& first, int& last);
// True when a card of record `word` with this word_key can be asked: the
// record is within the dictionary (records of them), not empty, and still
// the word the card was made for.
bool CardAskable(int64_t word, const std::string& key, int records);
