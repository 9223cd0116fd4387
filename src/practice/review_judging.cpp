/*
 * Judges answers in review by comparing readings as kana and by finding other dictionary words
 * whose reading and meaning fit the answer. Readings become kana through ReadRomajiKana and are
 * split into items the way MatchMeaningItems splits meanings. For the other-word search, the kana
 * of every word's reading is hashed into a sorted vector held in otherWords. Index rebuilds it
 * when the dictionary name, its change count or its word count differs from the built one. A
 * look-up binary-searches the hash and then checks each candidate against its real reading and
 * meaning, so a hash collision never yields a match.
 */
#include "practice/review_judging.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "common/word_column.h"
#include "kana/romaji_reader.h"
#include "practice/match_meaning.h"

namespace {

// Readings and meanings are compared only in their first 30 characters, matching the answer length
// that MatchMeaning uses.
constexpr size_t meaningLength = 30;

// Every word's reading items as kana, by a hash of the kana, sorted, for
// the look-up of the words a typed reading may stand for. Kept while the
// reading column it was made from stays the same.
struct KanaEntry {
  // Sorting by hash and then by word puts equal hashes in one run with ascending words, so
  // lower_bound on a hash with word 0 finds the start of that run.
  size_t hash = 0;
  int word = 0;
  bool operator<(const KanaEntry& other) const {
    return hash != other.hash ? hash < other.hash : word < other.word;
  }
};
struct OtherWordIndex {
  std::string dictionary;
  uint64_t changes = UINT64_MAX;
  // -1 differs from any real count of words, so the first call to Index builds the entries.
  int words = -1;
  std::vector<KanaEntry> entries;
};
OtherWordIndex otherWords;

size_t KanaHash(std::string_view kana) { return std::hash<std::string_view>{}(kana); }

std::string_view FieldOf(const WordColumn& column, int word, size_t most) {
  const auto* bytes = reinterpret_cast<const char*>(column.bytes.get());
  // Fields sit in one block at a fixed width per word, and word numbers start at 1. With width 30,
  // word 3 starts at byte 60, and its stored length, capped at most, gives the field.
  const size_t at = static_cast<size_t>(word - 1) * static_cast<size_t>(column.width);
  return std::string_view(bytes + at, std::min<size_t>(column.lengths[static_cast<size_t>(word - 1)], most));
}

// Calls take with the kana of each item of a reading that reads as kana.
template <typename Take>
void ForEachReadingKana(std::string_view reading, Take take) {
  // Most readings are one item: read whole, as its one item would be.
  if (std::none_of(reading.begin(), reading.end(), [](char c) { return c == ',' || c == ';'; })) {
    if (std::optional<std::string> kana = ReadRomajiKana(reading)) take(*kana);
    return;
  }
  // Items that do not read as kana are skipped, so one reading can yield several kana or none.
  for (const std::string& item : MatchMeaningItems(reading))
    if (std::optional<std::string> kana = ReadRomajiKana(item)) take(*kana);
}

const OtherWordIndex& Index() {
  const WordColumn& readings = DictionaryColumn(WordField::reading);
  const std::string& name = programState.dictionaryFile.name;
  // The entries are reused while the dictionary name, its change count and its word count all
  // match what they were built from.
  if (otherWords.dictionary == name && otherWords.changes == readings.dictionaryChanges &&
      otherWords.words == readings.words)
    return otherWords;
  // The old entries are replaced entirely. A word whose reading reads as no kana gets no entry.
  otherWords = OtherWordIndex{name, readings.dictionaryChanges, readings.words, {}};
  otherWords.entries.reserve(static_cast<size_t>(readings.words));
  for (int word = 1; word <= readings.words; ++word)
    ForEachReadingKana(FieldOf(readings, word, meaningLength),
                       [&](const std::string& kana) { otherWords.entries.push_back({KanaHash(kana), word}); });
  std::sort(otherWords.entries.begin(), otherWords.entries.end());
  return otherWords;
}

bool ReadingHasKana(std::string_view reading, const std::string& kana) {
  bool found = false;
  // found only records whether any item equals kana. Later items are still read after a match.
  ForEachReadingKana(reading, [&](const std::string& item) { found = found || item == kana; });
  return found;
}

bool SharesAnItem(const std::vector<std::string>& items, std::string_view meaning) {
  for (const std::string& other : MatchMeaningItems(meaning))
    if (std::find(items.begin(), items.end(), other) != items.end()) return true;
  return false;
}

}  // namespace

bool ReadingMatchesAsKana(std::string_view answer, std::string_view storedReading) {
  std::optional<std::string> typed = ReadRomajiKana(answer);
  // An answer that does not read as kana never matches. The typed answer is read whole, and only
  // the stored reading is split into items.
  return typed && ReadingHasKana(storedReading.substr(0, meaningLength), *typed);
}

bool MeaningMatchesInReview(std::string_view answer, std::string_view storedMeaning) {
  const size_t first = answer.find_first_not_of(' ');
  // An all-blank answer is judged as the empty answer.
  if (first == std::string_view::npos) return MatchMeaning("", storedMeaning);
  answer = answer.substr(first);
  if (MatchMeaning(answer, storedMeaning)) return true;
  // Any item typed whole, wherever it stands and with or without its full stop.
  const std::vector<std::string> typed = MatchMeaningItems(answer);
  // Only a single typed item counts here. An answer with two items can only be accepted by
  // MatchMeaning above.
  if (typed.size() != 1) return false;
  auto withoutStop = [](std::string item) {
    // A lone "." is kept, so the item does not become empty. "TOKYO." and "TOKYO" compare equal.
    if (item.size() > 1 && item.back() == '.') item.pop_back();
    return item;
  };
  for (const std::string& item : MatchMeaningItems(storedMeaning))
    if (withoutStop(item) == withoutStop(typed[0])) return true;
  return false;
}

void PrepareOtherWordIndex() {
  Index();
  // Building the meaning column as well moves both costs to before the answer is typed.
  DictionaryColumn(WordField::meaning);
}

int OtherWordWithMeaning(std::string_view answer, std::string_view askedMeaning) {
  std::optional<std::string> kana = ReadRomajiKana(answer);
  if (!kana) return 0;
  const OtherWordIndex& index = Index();
  const size_t hash = KanaHash(*kana);
  // Word numbers start at 1, so word 0 places the search at the first entry with this hash.
  auto entry = std::lower_bound(index.entries.begin(), index.entries.end(), KanaEntry{hash, 0});
  if (entry == index.entries.end() || entry->hash != hash) return 0;
  const std::vector<std::string> asked = MatchMeaningItems(askedMeaning);
  const WordColumn& readings = DictionaryColumn(WordField::reading);
  const WordColumn& meanings = DictionaryColumn(WordField::meaning);
  for (; entry != index.entries.end() && entry->hash == hash; ++entry)
    if (entry->word <= meanings.words && ReadingHasKana(FieldOf(readings, entry->word, meaningLength), *kana) &&
        SharesAnItem(asked, FieldOf(meanings, entry->word, meaningLength)))
      return entry->word;
  return 0;
}

ReadingVerdict JudgeReadingInReview(std::string_view answer, const WordRecord& asked) {
  const std::string reading = asked.reading.Text().substr(0, meaningLength);
  // A reading matched as an item, in any letter case, is right before any kana comparison is
  // tried.
  if (MatchMeaning(answer, reading) || ReadingMatchesAsKana(answer, reading)) return ReadingVerdict::right;
  if (OtherWordWithMeaning(answer, MeaningText(asked)) != 0) return ReadingVerdict::otherWord;
  return ReadingVerdict::wrong;
}
