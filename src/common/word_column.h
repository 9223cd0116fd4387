#pragma once
// The readings or the meanings of all the dictionary's words side by side in
// memory, for the look-up's search through every word: made from the file
// when first searched, kept up to date by the vocabulary editor's saves, and
// made again when the dictionary file changed in any other way.
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/records.h"

enum class WordField { reading, meaning };

struct WordColumn {
  int width = 0;  // bytes a word takes: the field's capacity
  int words = 0;  // words 1 to words are held
  // The dictionary file's change count (RecordFileChangeStamp) when the
  // column last matched it; never made: a count no file reaches.
  uint64_t dictionaryChanges = UINT64_MAX;
  // Word n's field bytes at (n - 1) * width, all its capacity, then 64 bytes
  // of room for the search's last reads, which take 64 places at a time.
  std::unique_ptr<uint8_t[]> bytes;
  // Word n's field length (cut to the capacity) at n - 1.
  std::unique_ptr<uint8_t[]> lengths;
};

// The column of the field for words 1 to wordCount of the dictionary file,
// made (reading the whole file) unless it is up to date.
const WordColumn& DictionaryColumn(WordField field);

// Puts word n, just written to the dictionary file, into the columns made so
// far, which stay up to date; a column that was already out of date is left
// to be made again.
void NoteWordWritten(int record, const WordRecordBytes& bytes);

// The first word, going from word `from` to word `to` (either direction,
// both included, both among the column's words), whose field holds the
// phrase, blanks and case counting; an empty phrase is in every field that
// is not empty. 0 when there is none.
int FindInColumn(const WordColumn& column, std::string_view phrase, int from, int to);

// For the tests: the search uses the 16-byte vector code even where the
// processor has the 32-byte one (true), or the widest it has (false).
void SetNarrowColumnSearch(bool narrow);
