#include "common/word_column.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "common/program_state.h"
#include "platform/record_changes.h"

namespace {

// Where a word record holds each field: its length byte, then the characters.
constexpr size_t readingOffset = 32;
constexpr size_t meaningOffset = 53;
constexpr int readingWidth = 20;
constexpr int meaningWidth = 32;
constexpr size_t spareBytes = 64;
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
  column.dictionaryChanges = RecordFileChangeStamp(s.dictionaryFile.name);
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

// Bit i set where the phrase's first character is at byte at + i and its
// last at at + i + m - 1, for i from 0 to 63: the plain form, and the same
// 16 and 32 places at a time.
[[maybe_unused]] uint64_t Starts64Plain(const uint8_t* b, size_t at, size_t m, char first, char last) {
  uint64_t starts = 0;
  for (size_t i = 0; i < 64; ++i)
    if (b[at + i] == static_cast<uint8_t>(first) && b[at + i + m - 1] == static_cast<uint8_t>(last))
      starts |= uint64_t{1} << i;
  return starts;
}

#if defined(__x86_64__)
#define TANGOCHO_VECTOR_SEARCH 1

inline uint64_t Starts64Sse2(const uint8_t* b, size_t at, size_t m, char first, char last) {
  const __m128i f = _mm_set1_epi8(first);
  const __m128i l = _mm_set1_epi8(last);
  auto starts16 = [&](size_t from) {
    __m128i heads = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + from)), f);
    __m128i tails = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + from + m - 1)), l);
    return _mm_and_si128(heads, tails);
  };
  __m128i s0 = starts16(at), s1 = starts16(at + 16), s2 = starts16(at + 32), s3 = starts16(at + 48);
  // Most blocks hold no start at all: one test for the four.
  if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(s0, s1), _mm_or_si128(s2, s3))) == 0) return 0;
  return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(s0))) |
         static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(s1))) << 16 |
         static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(s2))) << 32 |
         static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(s3))) << 48;
}

__attribute__((target("avx2"))) inline __m256i Starts32Avx2(const uint8_t* b, size_t from, size_t m, __m256i f,
                                                            __m256i l) {
  __m256i heads = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + from)), f);
  __m256i tails = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + from + m - 1)), l);
  return _mm256_and_si256(heads, tails);
}

__attribute__((target("avx2"))) inline uint64_t Starts64Avx2(const uint8_t* b, size_t at, size_t m, char first,
                                                             char last) {
  const __m256i f = _mm256_set1_epi8(first);
  const __m256i l = _mm256_set1_epi8(last);
  __m256i s0 = Starts32Avx2(b, at, m, f, l), s1 = Starts32Avx2(b, at + 32, m, f, l);
  __m256i any = _mm256_or_si256(s0, s1);
  if (_mm256_testz_si256(any, any)) return 0;
  return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(s0))) |
         static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(s1))) << 32;
}
#endif

using Starts64Routine = uint64_t (*)(const uint8_t*, size_t, size_t, char, char);

// The search runs over the bytes of words low to high (or high to low) as
// one string, 64 starts at a time; a start where the phrase's first and last
// characters both are is checked against the fields' limits. Each search
// reads at most 63 bytes beyond the last word (the column's room).
template <Starts64Routine Starts>
int ScanForwards(const WordColumn& column, std::string_view phrase, int low, int high) {
  const uint8_t* b = column.bytes.get();
  const size_t width = static_cast<size_t>(column.width);
  const size_t m = phrase.size();
  const size_t end = static_cast<size_t>(high) * width;  // the phrase must end by here
  for (size_t at = static_cast<size_t>(low - 1) * width; at + m <= end; at += 64) {
    for (uint64_t starts = Starts(b, at, m, phrase.front(), phrase.back()); starts != 0; starts &= starts - 1) {
      size_t start = at + static_cast<size_t>(std::countr_zero(starts));
      if (start + m > end) return 0;
      if (int word = WordHolding(column, phrase, start)) return word;
    }
  }
  return 0;
}

template <Starts64Routine Starts>
int ScanBackwards(const WordColumn& column, std::string_view phrase, int high, int low) {
  const uint8_t* b = column.bytes.get();
  const size_t width = static_cast<size_t>(column.width);
  const size_t m = phrase.size();
  const size_t begin = static_cast<size_t>(low - 1) * width;
  const size_t end = static_cast<size_t>(high) * width;
  if (end - begin < m) return 0;
  // Starts from `begin` to `next` - 1 are left to look at; the last block
  // may reach below `begin`, where starts are dropped.
  for (size_t next = end - m + 1; next > begin;) {
    size_t at = next >= begin + 64 ? next - 64 : begin;
    uint64_t starts = Starts(b, at, m, phrase.front(), phrase.back());
    if (next - at < 64) starts &= (uint64_t{1} << (next - at)) - 1;
    for (; starts != 0;) {
      int bit = 63 - std::countl_zero(starts);
      if (int word = WordHolding(column, phrase, at + static_cast<size_t>(bit))) return word;
      starts &= ~(uint64_t{1} << bit);
    }
    next = at;
  }
  return 0;
}

#if defined(TANGOCHO_VECTOR_SEARCH)
__attribute__((target("avx2"), flatten)) int FindForwardsAvx2(const WordColumn& c, std::string_view p, int low,
                                                               int high) {
  return ScanForwards<Starts64Avx2>(c, p, low, high);
}
__attribute__((target("avx2"), flatten)) int FindBackwardsAvx2(const WordColumn& c, std::string_view p, int high,
                                                                int low) {
  return ScanBackwards<Starts64Avx2>(c, p, high, low);
}
bool useAvx2 = __builtin_cpu_supports("avx2");
#endif

int FindForwards(const WordColumn& column, std::string_view phrase, int low, int high) {
#if defined(TANGOCHO_VECTOR_SEARCH)
  if (useAvx2) return FindForwardsAvx2(column, phrase, low, high);
  return ScanForwards<Starts64Sse2>(column, phrase, low, high);
#else
  return ScanForwards<Starts64Plain>(column, phrase, low, high);
#endif
}

int FindBackwards(const WordColumn& column, std::string_view phrase, int high, int low) {
#if defined(TANGOCHO_VECTOR_SEARCH)
  if (useAvx2) return FindBackwardsAvx2(column, phrase, high, low);
  return ScanBackwards<Starts64Sse2>(column, phrase, high, low);
#else
  return ScanBackwards<Starts64Plain>(column, phrase, high, low);
#endif
}

}  // namespace

const WordColumn& DictionaryColumn(WordField field) {
  WordColumn& column = ColumnOf(field);
  if (column.dictionaryChanges != RecordFileChangeStamp(programState.dictionaryFile.name) || column.words != programState.wordCount)
    MakeColumn(column, field);
  return column;
}

void NoteWordWritten(int record, const WordRecordBytes& bytes) {
  const uint64_t changes = RecordFileChangeStamp(programState.dictionaryFile.name);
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

void SetNarrowColumnSearch(bool narrow) {
#if defined(TANGOCHO_VECTOR_SEARCH)
  useAvx2 = !narrow && __builtin_cpu_supports("avx2");
#else
  (void)narrow;
#endif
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
