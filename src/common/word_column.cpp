#include "common/word_column.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/program_state.h"

namespace {

// Where a word record holds each field: its length byte, then the characters.
constexpr size_t readingOffset = 32;
constexpr size_t meaningOffset = 53;
constexpr int readingWidth = 20;
constexpr int meaningWidth = 32;
constexpr size_t spareBytes = 16;
// The file is read in blocks of this many records (about 64 KB).
constexpr int blockRecords = 762;

WordColumn& ColumnOf(WordField field) {
  return field == WordField::reading ? programState.readingColumn : programState.meaningColumn;
}

// Copies the field of each record of a block into the column from word
// `first` on; the whole capacity is copied, the length says how much counts.
template <size_t Offset, int Width>
void TakeFields(WordColumn& column, const uint8_t* records, int count, int first) {
  uint8_t* bytes = column.bytes.get() + static_cast<size_t>(first - 1) * Width;
  uint8_t* lengths = column.lengths.get() + (first - 1);
  for (int i = 0; i < count; ++i, records += wordRecordSize, bytes += Width) {
    lengths[i] = std::min<uint8_t>(records[Offset], Width);
    std::memcpy(bytes, records + Offset + 1, Width);
  }
}

void MakeColumn(WordColumn& column, WordField field) {
  ProgramState& s = programState;
  const int width = field == WordField::reading ? readingWidth : meaningWidth;
  const int words = std::max<int>(s.wordCount, 0);
  column.width = width;
  column.words = 0;
  column.bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(words) * width + spareBytes);
  column.lengths = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(words) + 1);
  std::memset(column.bytes.get() + static_cast<size_t>(words) * width, 0, spareBytes);
  if (words > 0) {
    auto block = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(blockRecords) * wordRecordSize);
    SeekRecord(s.dictionaryFile, 1);
    for (int first = 1; first <= words; first += blockRecords) {
      int count = std::min(blockRecords, words - first + 1);
      ReadRecords(s.dictionaryFile, std::span(block.get(), static_cast<size_t>(count) * wordRecordSize));
      if (field == WordField::reading)
        TakeFields<readingOffset, readingWidth>(column, block.get(), count, first);
      else
        TakeFields<meaningOffset, meaningWidth>(column, block.get(), count, first);
    }
  }
  column.words = words;
  column.dictionaryChanges = s.dictionaryFile.changes;
}

// The phrase at byte `at` of the column lies wholly inside one word's field
// and its middle characters match (the first and the last already do).
// Returns the word, or 0.
int WordHolding(const WordColumn& column, std::string_view phrase, size_t at) {
  const size_t width = static_cast<size_t>(column.width);
  size_t word = at / width;
  size_t offset = at - word * width;
  if (offset + phrase.size() > column.lengths[word]) return 0;
  if (phrase.size() > 2 && std::memcmp(column.bytes.get() + at + 1, phrase.data() + 1, phrase.size() - 2) != 0)
    return 0;
  return static_cast<int>(word) + 1;
}

// The phrase may start at byte `at`: its first and last characters are there.
bool EndsMatch(const WordColumn& column, std::string_view phrase, size_t at) {
  const uint8_t* b = column.bytes.get();
  return b[at] == static_cast<uint8_t>(phrase.front()) && b[at + phrase.size() - 1] == static_cast<uint8_t>(phrase.back());
}

// The search runs over the bytes of words low to high as one string; a
// start where the phrase's first and last characters both are is checked
// against the fields' limits. Sixteen starts at a time where it can.
int FindForwards(const WordColumn& column, std::string_view phrase, int low, int high) {
  const size_t width = static_cast<size_t>(column.width);
  const size_t m = phrase.size();
  size_t at = static_cast<size_t>(low - 1) * width;
  const size_t end = static_cast<size_t>(high) * width;  // the phrase must end by here
#if defined(__SSE2__)
  const uint8_t* b = column.bytes.get();
  const __m128i first = _mm_set1_epi8(phrase.front());
  const __m128i last = _mm_set1_epi8(phrase.back());
  for (; at + m <= end; at += 16) {
    __m128i heads = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at)), first);
    __m128i tails = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at + m - 1)), last);
    auto starts = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(heads, tails)));
    while (starts != 0) {
      size_t start = at + static_cast<size_t>(std::countr_zero(starts));
      if (start + m > end) return 0;
      if (int word = WordHolding(column, phrase, start)) return word;
      starts &= starts - 1;
    }
  }
  return 0;
#else
  for (; at + m <= end; ++at)
    if (EndsMatch(column, phrase, at))
      if (int word = WordHolding(column, phrase, at)) return word;
  return 0;
#endif
}

int FindBackwards(const WordColumn& column, std::string_view phrase, int high, int low) {
  const size_t width = static_cast<size_t>(column.width);
  const size_t m = phrase.size();
  const size_t begin = static_cast<size_t>(low - 1) * width;
  const size_t end = static_cast<size_t>(high) * width;
  if (end - begin < m) return 0;
  size_t next = end - m + 1;  // starts below this one are left to look at
#if defined(__SSE2__)
  const uint8_t* b = column.bytes.get();
  const __m128i first = _mm_set1_epi8(phrase.front());
  const __m128i last = _mm_set1_epi8(phrase.back());
  for (; next >= begin + 16; next -= 16) {
    size_t at = next - 16;
    __m128i heads = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at)), first);
    __m128i tails = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at + m - 1)), last);
    auto starts = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(heads, tails)));
    while (starts != 0) {
      int bit = 31 - std::countl_zero(starts);
      if (int word = WordHolding(column, phrase, at + static_cast<size_t>(bit))) return word;
      starts &= ~(1u << bit);
    }
  }
#endif
  while (next > begin) {
    --next;
    if (EndsMatch(column, phrase, next))
      if (int word = WordHolding(column, phrase, next)) return word;
  }
  return 0;
}

}  // namespace

const WordColumn& DictionaryColumn(WordField field) {
  WordColumn& column = ColumnOf(field);
  if (column.dictionaryChanges != programState.dictionaryFile.changes || column.words != programState.wordCount)
    MakeColumn(column, field);
  return column;
}

void NoteWordWritten(int record, const WordRecordBytes& bytes) {
  const int64_t changes = programState.dictionaryFile.changes;
  for (WordField field : {WordField::reading, WordField::meaning}) {
    WordColumn& column = ColumnOf(field);
    // Only a column that matched the file just before this write.
    if (column.dictionaryChanges + 1 != changes || record < 1 || record > column.words) continue;
    if (field == WordField::reading)
      TakeFields<readingOffset, readingWidth>(column, bytes.data(), 1, record);
    else
      TakeFields<meaningOffset, meaningWidth>(column, bytes.data(), 1, record);
    column.dictionaryChanges = changes;
  }
}

int FindInColumn(const WordColumn& column, std::string_view phrase, int from, int to) {
  if (phrase.empty()) {
    int step = from <= to ? 1 : -1;
    for (int word = from;; word += step) {
      if (column.lengths[static_cast<size_t>(word - 1)] > 0) return word;
      if (word == to) return 0;
    }
  }
  // No field is longer than its capacity.
  if (phrase.size() > static_cast<size_t>(column.width)) return 0;
  return from <= to ? FindForwards(column, phrase, from, to) : FindBackwards(column, phrase, from, to);
}
