/*
 * Reads kanji with their school grade and frequency rank from KANJIDIC lines, or plain characters
 * from a UTF-8 list. It then orders the kanji of the chosen grades either by grade and rank or by
 * rank alone. The order returned is the order in which the kanji are numbered.
 */
#include "kanji_selection.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "unicode_text.h"

namespace {

// The number after a one-letter field name, such as 4 for "G4"; 0 otherwise,
// and 0 for a number too long to be a grade or a frequency rank.
int FieldNumber(const std::string& field, char name) {
  if (field.size() < 2 || field[0] != name) return 0;
  int value = 0;
  for (size_t i = 1; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return 0;
    value = value * 10 + (field[i] - '0');
    // The cap stops int overflow on a long run of digits; such a field reads as absent.
    if (value > 999999) return 0;
  }
  return value;
}

}  // namespace

std::vector<KanjiInfo> ReadKanjidic(std::istream& in) {
  std::vector<KanjiInfo> kanji;
  EucJpLineReader reader(in);
  while (std::optional<std::string> line = reader.NextLine()) {
    if (line->empty() || (*line)[0] == '#') continue;
    std::istringstream fields(*line);
    std::string character;
    fields >> character;
    std::u32string decoded = DecodeUtf8(character);
    // A line whose first field is not exactly one character is skipped.
    if (decoded.size() != 1) continue;
    KanjiInfo info;
    info.character = decoded[0];
    for (std::string field; fields >> field;) {
      // Zero means absent, so only a field with a number sets the grade or rank; of two G fields,
      // the later one wins.
      if (int g = FieldNumber(field, 'G')) info.grade = g;
      if (int f = FieldNumber(field, 'F')) info.frequency = f;
    }
    kanji.push_back(info);
  }
  return kanji;
}

std::vector<char32_t> SelectKanjiByGrade(const std::vector<KanjiInfo>& kanji, const std::set<int>& grades) {
  std::vector<KanjiInfo> chosen;
  std::copy_if(kanji.begin(), kanji.end(), std::back_inserter(chosen),
               [&](const KanjiInfo& k) { return grades.count(k.grade) != 0; });
  // Unranked kanji get 2^30, above any rank FieldNumber accepts, so they sort last, and
  // stable_sort keeps file order among equal ranks. In one grade, ranks 50, none and 10 come out
  // as 10, 50, then the unranked one.
  auto rank = [](const KanjiInfo& k) { return k.frequency > 0 ? k.frequency : 1 << 30; };
  std::stable_sort(chosen.begin(), chosen.end(), [&](const KanjiInfo& a, const KanjiInfo& b) {
    return a.grade != b.grade ? a.grade < b.grade : rank(a) < rank(b);
  });
  std::vector<char32_t> characters;
  for (const KanjiInfo& k : chosen) characters.push_back(k.character);
  return characters;
}

std::vector<char32_t> SelectKanjiByFrequency(const std::vector<KanjiInfo>& kanji, const std::set<int>& grades) {
  std::vector<KanjiInfo> chosen;
  std::copy_if(kanji.begin(), kanji.end(), std::back_inserter(chosen),
               [&](const KanjiInfo& k) { return grades.count(k.grade) != 0; });
  auto rank = [](const KanjiInfo& k) { return k.frequency > 0 ? k.frequency : 1 << 30; };
  std::stable_sort(chosen.begin(), chosen.end(), [&](const KanjiInfo& a, const KanjiInfo& b) { return rank(a) < rank(b); });
  std::vector<char32_t> characters;
  for (const KanjiInfo& k : chosen) characters.push_back(k.character);
  return characters;
}

std::vector<char32_t> ReadKanjiList(std::istream& in) {
  std::vector<char32_t> characters;
  std::set<char32_t> seen;
  while (std::optional<std::string> line = NextUtf8Line(in)) {
    for (char32_t c : DecodeUtf8(*line)) {
      if (c == U' ' || c == U'\t' || c == U'\u3000') continue;
      // insert's second is true only the first time, so a repeated character keeps its first
      // place.
      if (seen.insert(c).second) characters.push_back(c);
    }
  }
  return characters;
}
