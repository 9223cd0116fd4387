#include "review/word_key.h"

#include <algorithm>
#include <span>
#include <vector>

#include "common/program_state.h"
#include "platform/files.h"
#include "platform/record_changes.h"

std::string WordKey(const WordRecord& word) {
  std::string key;
  key.reserve(44);
  for (const auto& code : word.codes) key += PadText(code.Text(), 3);
  key += PadText(word.reading.Text(), 20);
  return key;
}

namespace {

// Non-empty entries of the dictionary, read in blocks of records once while
// the file stays the same.
struct DictionaryWords {
  uint64_t dictionary = 0;
  int records = -1;
  int words = 0;
};
DictionaryWords heldWords;

}  // namespace

int NonEmptyWords(int records) {
  uint64_t dictionary = RecordFileChangeStamp(programState.dictionaryFile.name);
  if (heldWords.dictionary == dictionary && heldWords.records == records) return heldWords.words;
  RecordFile& file = programState.dictionaryFile;
  int words = 0;
  if (records > 1) {
    constexpr int chunk = 256;
    std::vector<uint8_t> bytes(static_cast<size_t>(chunk) * sizeof(WordRecordBytes));
    SeekRecord(file, 1);
    for (int record = 1; record < records; record += chunk) {
      size_t count = static_cast<size_t>(std::min(chunk, records - record));
      ReadRecords(file, std::span(bytes.data(), count * sizeof(WordRecordBytes)));
      for (size_t i = 0; i < count; ++i) {
        // The first glyph code's field: its length byte (cut to 3) and three spaces make an empty entry.
        const uint8_t* entry = bytes.data() + i * sizeof(WordRecordBytes);
        if (!(entry[0] >= 3 && entry[1] == ' ' && entry[2] == ' ' && entry[3] == ' ')) ++words;
      }
    }
  }
  heldWords = {dictionary, records, words};
  return words;
}

int DictionaryRecords() { return static_cast<int>(RecordCount(programState.dictionaryFile)); }

WordRecord ReadDictionaryWord(int record) {
  RecordFile& file = programState.dictionaryFile;
  SeekRecord(file, record);
  WordRecordBytes bytes{};
  ReadRecord(file, bytes);
  return DecodeWordRecord(bytes);
}

void PageRangeRecords(int records, int& first, int& last) {
  const ProgramState& s = programState;
  first = wordsPerPage * s.pageFrom - (wordsPerPage - 1);
  last = wordsPerPage * s.pageTo;
  if (first < 1) first = 1;
  if (last > records - 1) last = records - 1;
}

bool CardAskable(int64_t word, const std::string& key, int records) {
  if (word < 1 || word >= records || key.size() != 44) return false;
  RecordFile& file = programState.dictionaryFile;
  SeekRecord(file, word);
  WordRecordBytes bytes{};
  ReadRecord(file, bytes);
  // The key as WordKey makes it, compared on the record's bytes without
  // decoding them: a length byte above the capacity counts as the capacity.
  size_t at = 0;
  auto Field = [&](size_t offset, size_t capacity) {
    size_t length = std::min<size_t>(bytes[offset], capacity);
    for (size_t i = 0; i < capacity; ++i, ++at) {
      char c = i < length ? static_cast<char>(bytes[offset + 1 + i]) : ' ';
      if (key[at] != c) return false;
    }
    return true;
  };
  // An empty entry: its first glyph code is three spaces.
  bool empty = bytes[0] >= 3 && bytes[1] == ' ' && bytes[2] == ' ' && bytes[3] == ' ';
  if (empty) return false;
  for (size_t j = 0; j < 8; ++j)
    if (!Field(4 * j, 3)) return false;
  return Field(32, 20);
}
