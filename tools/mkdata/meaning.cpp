/*
 * Builds a word's meaning text from its dictionary glosses. It checks, through MatchMeaning
 * against the text padded to meaningWidth, that each item a learner might type alone is accepted.
 */
#include "meaning.h"

#include <cctype>
#include <set>

#include "common/records.h"
#include "practice/match_meaning.h"

namespace {

bool IsPlainText(const std::string& text) {
  for (char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

}  // namespace

bool EveryItemTypeable(const std::string& meaning) {
  const std::string stored = PadText(meaning, meaningWidth);
  std::string text = meaning.substr(0, meaning.find("  "));  // a hint after two spaces is not an item
  // start <= size lets an empty last item be checked too. For "dog, cat" the items are "dog" and
  // "cat", and start then reaches 10, past the 8 characters.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(", ", start);
    if (end == std::string::npos) end = text.size();
    if (!MatchMeaning(text.substr(start, end - start), stored)) return false;
    start = end + 2;
  }
  return true;
}

std::string RemoveNotes(const std::string& gloss) {
  std::string text;
  int depth = 0;
  for (char c : gloss) {
    if (c == '(') ++depth;
    // Characters inside brackets are dropped, and a space is kept only after a non-space: "dog
    // (Canis) big" becomes "dog big".
    if (depth == 0 && !(c == ' ' && (text.empty() || text.back() == ' '))) text += c;
    if (c == ')' && depth > 0) --depth;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

ComposedMeaning ComposeMeaning(const std::vector<std::string>& rawGlosses) {
  ComposedMeaning meaning;
  std::vector<std::string> glosses;
  std::set<std::string> seen;  // lower case: "gold (Au)", "Gold (medal)" is one gloss
  for (const std::string& g : rawGlosses) {
    std::string text = RemoveNotes(g);
    std::string key = text;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!text.empty() && seen.insert(key).second) glosses.push_back(text);
  }
  if (glosses.empty()) {
    meaning.fault = MeaningFault::tooLong;  // nothing to show counts as no fitting meaning
    return meaning;
  }
  for (const std::string& gloss : glosses) {
    if (!IsPlainText(gloss)) {
      // Only the first gloss sets a fault; a later gloss that is not plain or does not fit just
      // ends the meaning with the glosses so far.
      if (meaning.text.empty()) meaning.fault = MeaningFault::notPlainText;
      break;
    }
    std::string joined = meaning.text.empty() ? gloss : meaning.text + ", " + gloss;
    if (joined.size() > meaningWidth) {
      if (meaning.text.empty()) meaning.fault = MeaningFault::tooLong;
      break;
    }
    // A gloss that would make an item untypeable is skipped, and later glosses are still tried.
    if (!EveryItemTypeable(joined)) continue;
    meaning.text = joined;
    meaning.glosses.push_back(gloss);
  }
  return meaning;
}
