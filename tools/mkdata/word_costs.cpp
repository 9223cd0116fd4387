/*
 * Builds the WordCosts table from IPAdic CSV sources and answers lookups in it.
 * ReadIpadicDirectory passes each file, in name order, to ReadIpadicCsv. ReadIpadicCsv decodes the
 * EUC-JP lines, filters the rows and keeps the lowest cost for each written form and normalised
 * reading. CostOf and KnowsForm then read the table, and CostOf normalises the reading with
 * ReadingKey just as it was stored.
 */
#include "word_costs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "unicode_text.h"

namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t end = line.find(',', start);
    // Every comma starts a new field, so empty fields keep their places: "a,,b" gives three
    // fields, and a line without commas gives one.
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::optional<int> ParseCost(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // At most nine digits keep value*10 within int. A lone "-" or any non-digit gives nothing, and
  // the row is then skipped.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::u32string ReadingKey(std::u32string_view kana) {
  std::u32string key(kana);
  for (char32_t& c : key)
    if (c >= U'\u30A1' && c <= U'\u30F6') c -= 0x60;
  return key;
}

void ReadIpadicCsv(std::istream& in, WordCosts& costs) {
  EucJpLineReader reader(in);
  while (std::optional<std::string> line = reader.NextLine()) {
    std::vector<std::string_view> f = SplitFields(*line);
    // written, left id, right id, cost, four part-of-speech fields,
    // conjugation type and form, base form, reading, pronunciation
    if (f.size() < 13 || f[0].empty() || f[11].empty() || f[11] == "*") continue;
    std::optional<int> cost = ParseCost(f[3]);
    if (!cost) continue;
    // Field 9 is the conjugation form and field 11 the reading. Fields 5 and 6 are the
    // part-of-speech subfields that mark proper names.
    if (f[9] != "*" && f[9] != "基本形") continue;  // a conjugated form of a verb or adjective
    if (f[5] == "固有名詞" && (f[6] == "人名" || f[6] == "地域" || f[6] == "組織")) continue;
    // Counts every accepted row, including rows that only repeat or lower a cost already stored.
    ++costs.rowsRead;
    std::map<std::u32string, int>& readings = costs.byForm[DecodeUtf8(f[0])];
    auto [at, inserted] = readings.emplace(ReadingKey(DecodeUtf8(f[11])), *cost);
    // A form and reading that several rows give, for instance under different parts of speech,
    // keeps the lowest cost of them.
    if (!inserted) at->second = std::min(at->second, *cost);
  }
}

WordCosts ReadIpadicDirectory(const std::string& directory) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(directory))
    if (item.path().extension() == ".csv") files.push_back(item.path());
  if (files.empty()) throw std::runtime_error("no IPAdic .csv source in " + directory);
  // Sorting fixes the order in which the files are read.
  std::sort(files.begin(), files.end());
  WordCosts costs;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    ReadIpadicCsv(in, costs);
  }
  return costs;
}

std::optional<int> CostOf(const WordCosts& costs, const std::u32string& written, std::u32string_view kana) {
  auto form = costs.byForm.find(written);
  if (form == costs.byForm.end()) return std::nullopt;
  // Only the reading is normalised. The written form must match exactly.
  auto reading = form->second.find(ReadingKey(kana));
  if (reading == form->second.end()) return std::nullopt;
  return reading->second;
}

bool KnowsForm(const WordCosts& costs, const std::u32string& written) { return costs.byForm.count(written) != 0; }
