#include "review/word_key.h"

#include "common/program_state.h"
#include "platform/files.h"

std::string WordKey(const WordRecord& word) {
  std::string key;
  key.reserve(44);
  for (const auto& code : word.codes) key += PadText(code.Text(), 3);
  key += PadText(word.reading.Text(), 20);
  return key;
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
  if (word < 1 || word >= records) return false;
  WordRecord record = ReadDictionaryWord(static_cast<int>(word));
  return !IsEmptyEntry(record) && WordKey(record) == key;
}
