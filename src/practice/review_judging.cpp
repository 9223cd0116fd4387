#include "practice/review_judging.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "common/word_column.h"
#include "kana/romaji_reader.h"
#include "practice/match_meaning.h"

namespace {

constexpr size_t meaningLength = 30;

// Every word's reading items as kana, sorted by the kana, for the look-up
// of the words a typed reading may stand for. Kept while the reading column
// it was made from stays the same.
struct KanaEntry {
  std::string kana;
  int word = 0;
  bool operator<(const KanaEntry& other) const { return kana < other.kana; }
};
struct OtherWordIndex {
  std::string dictionary;
  uint64_t changes = UINT64_MAX;
  int words = -1;
  std::vector<KanaEntry> entries;
};
OtherWordIndex otherWords;

std::string_view FieldOf(const WordColumn& column, int word, size_t most) {
  const auto* bytes = reinterpret_cast<const char*>(column.bytes.get());
  const size_t at = static_cast<size_t>(word - 1) * static_cast<size_t>(column.width);
  return std::string_view(bytes + at, std::min<size_t>(column.lengths[static_cast<size_t>(word - 1)], most));
}

const OtherWordIndex& Index() {
  const WordColumn& readings = DictionaryColumn(WordField::reading);
  const std::string& name = programState.dictionaryFile.name;
  if (otherWords.dictionary == name && otherWords.changes == readings.dictionaryChanges &&
      otherWords.words == readings.words)
    return otherWords;
  otherWords = OtherWordIndex{name, readings.dictionaryChanges, readings.words, {}};
  for (int word = 1; word <= readings.words; ++word)
    for (const std::string& item : MatchMeaningItems(FieldOf(readings, word, meaningLength)))
      if (std::optional<std::string> kana = ReadRomajiKana(item)) otherWords.entries.push_back({*kana, word});
  std::sort(otherWords.entries.begin(), otherWords.entries.end());
  return otherWords;
}

bool SharesAnItem(const std::vector<std::string>& items, std::string_view meaning) {
  for (const std::string& other : MatchMeaningItems(meaning))
    if (std::find(items.begin(), items.end(), other) != items.end()) return true;
  return false;
}

}  // namespace

bool ReadingMatchesAsKana(std::string_view answer, std::string_view storedReading) {
  std::optional<std::string> typed = ReadRomajiKana(answer);
  if (!typed) return false;
  for (const std::string& item : MatchMeaningItems(storedReading))
    if (ReadRomajiKana(item) == typed) return true;
  return false;
}

bool MeaningMatchesInReview(std::string_view answer, std::string_view storedMeaning) {
  const size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return MatchMeaning("", storedMeaning);
  answer = answer.substr(first);
  if (MatchMeaning(answer, storedMeaning)) return true;
  // Any item typed whole, wherever it stands and with or without its full stop.
  const std::vector<std::string> typed = MatchMeaningItems(answer);
  if (typed.size() != 1) return false;
  auto withoutStop = [](std::string item) {
    if (item.size() > 1 && item.back() == '.') item.pop_back();
    return item;
  };
  for (const std::string& item : MatchMeaningItems(storedMeaning))
    if (withoutStop(item) == withoutStop(typed[0])) return true;
  return false;
}

void PrepareOtherWordIndex() { Index(); }

int OtherWordWithMeaning(std::string_view answer, std::string_view askedMeaning) {
  std::optional<std::string> kana = ReadRomajiKana(answer);
  if (!kana) return 0;
  const OtherWordIndex& index = Index();
  KanaEntry wanted{*kana, 0};
  auto [from, to] = std::equal_range(index.entries.begin(), index.entries.end(), wanted);
  if (from == to) return 0;
  const std::vector<std::string> asked = MatchMeaningItems(askedMeaning);
  const WordColumn& meanings = DictionaryColumn(WordField::meaning);
  for (auto entry = from; entry != to; ++entry)
    if (entry->word <= meanings.words &&
        SharesAnItem(asked, FieldOf(meanings, entry->word, meaningLength)))
      return entry->word;
  return 0;
}

ReadingVerdict JudgeReadingInReview(std::string_view answer, const WordRecord& asked) {
  const std::string reading = asked.reading.Text().substr(0, meaningLength);
  if (MatchMeaning(answer, reading) || ReadingMatchesAsKana(answer, reading)) return ReadingVerdict::right;
  if (OtherWordWithMeaning(answer, MeaningText(asked)) != 0) return ReadingVerdict::otherWord;
  return ReadingVerdict::wrong;
}
