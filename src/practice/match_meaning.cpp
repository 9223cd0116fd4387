#include "practice/match_meaning.h"

#include <algorithm>
#include <string>

#include "common/records.h"

namespace {

constexpr size_t answerLength = 30;
// Accepted neighbours, searched as plain text: a pair of characters (or fewer,
// where the stored text ends) must stand somewhere in these.
constexpr std::string_view afterAtStart = ", ; .  ";
constexpr std::string_view afterFurtherOn = ", ;  ";
constexpr std::string_view beforeFurtherOn = ", ; ";

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool OccursIn(std::string_view part, std::string_view list) { return list.find(part) != std::string_view::npos; }

}  // namespace

bool MatchMeaning(std::string_view answer, std::string_view stored) {
  std::string a = PadText(Upper(answer), answerLength);
  a.erase(a.find_last_not_of(' ') + 1);  // all blank becomes empty
  const std::string s = Upper(stored);
  if (s.empty()) return false;  // nothing occurs in an empty text, not even the empty answer
  const size_t found = s.find(a);
  if (found == std::string::npos) return false;
  const std::string_view view(s);
  const std::string_view after = view.substr(found + a.size(), 2);
  if (found == 0) return OccursIn(after, afterAtStart);
  // Found at position 2 (1-based), the two characters before are the first two.
  const std::string_view before = view.substr(found >= 2 ? found - 2 : 0, 2);
  return OccursIn(before, beforeFurtherOn) && OccursIn(after, afterFurtherOn);
}

std::vector<std::string> MatchMeaningItems(std::string_view stored) {
  std::string text = Upper(stored.substr(0, answerLength));
  // Two spaces end the items: what follows is a hint that tells two words of
  // one meaning apart ("one  (counting things)"), not an answer.
  const size_t firstLetter = text.find_first_not_of(' ');
  if (firstLetter != std::string::npos) {
    const size_t hint = text.find("  ", firstLetter);
    if (hint != std::string::npos) text.erase(hint);
  }
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t cut = std::string::npos;
    for (std::string_view separator : {", ", "; "}) cut = std::min(cut, text.find(separator, start));
    std::string item = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
    const size_t first = item.find_first_not_of(' ');
    if (first != std::string::npos) items.push_back(item.substr(first, item.find_last_not_of(' ') - first + 1));
    if (cut == std::string::npos) break;
    start = cut + 2;
  }
  return items;
}
