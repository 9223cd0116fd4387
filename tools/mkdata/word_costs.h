#pragma once
// How common a word is, measured: the word costs of the IPAdic morphological
// dictionary (lower is more frequent), by written form and reading.
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

struct WordCosts {
  // written form -> reading in hiragana -> the lowest cost of its rows
  std::unordered_map<std::u32string, std::map<std::u32string, int>> byForm;
  int rowsRead = 0;
};

// Reads one IPAdic CSV source (EUC-JP, "written,left,right,cost,part of
// speech...,base form,reading,pronunciation") into the costs. Verbs and
// adjectives count by their dictionary form only; names of people, places
// and organisations are skipped, because their costs measure names, not
// words. Lines of another form are skipped.
void ReadIpadicCsv(std::istream& in, WordCosts& costs);

// Every *.csv of an IPAdic source directory, in name order; throws when the
// directory holds none.
WordCosts ReadIpadicDirectory(const std::string& directory);

// Katakana as hiragana, the long-vowel bar and everything else unchanged,
// so that EDICT's readings and IPAdic's katakana compare.
std::u32string ReadingKey(std::u32string_view kana);

// The cost of a written form read so; nothing when IPAdic lacks that pair.
std::optional<int> CostOf(const WordCosts& costs, const std::u32string& written, std::u32string_view kana);

// True when IPAdic has the written form under any reading.
bool KnowsForm(const WordCosts& costs, const std::u32string& written);
