#include "meaning_separation.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "meaning.h"
#include "unicode_text.h"

namespace {

std::string Key(std::string_view text) {
  std::string key(text);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

bool IsPlain(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

std::string Join(const std::vector<std::string>& glosses) {
  std::string text;
  for (const std::string& g : glosses) text += (text.empty() ? "" : ", ") + g;
  return text;
}

// Senses a learner should not be shown to tell two words apart.
bool IsUnsuitableSense(const Sense& sense) {
  static const std::set<std::string> marks = {"arch", "obs", "obsc", "rare", "sl", "m-sl", "derog", "vulg", "X", "chn"};
  return std::any_of(sense.marks.begin(), sense.marks.end(), [](const std::string& m) { return marks.count(m) != 0; });
}

struct WordState {
  std::vector<std::string> glosses;
  size_t nextSense = 0;     // the sense whose gloss comes next (the first's unused glosses too)
  bool restarted = false;   // the first gloss alone has been tried
};

// Adds the first gloss of the word's next senses that no other word of
// its group shows and that fits; true when one was added.
bool AddGloss(WordState& state, const WordCandidate& word, const std::set<std::string>& othersShow) {
  while (state.nextSense < word.senses.size()) {
    const Sense& sense = word.senses[state.nextSense++];
    if (state.nextSense > 1 && IsUnsuitableSense(sense)) continue;
    for (const std::string& raw : sense.glosses) {
      std::string gloss = RemoveNotes(raw);
      if (gloss.empty() || !IsPlain(gloss) || othersShow.count(Key(gloss)) != 0) continue;
      bool shown = std::any_of(state.glosses.begin(), state.glosses.end(),
                               [&](const std::string& g) { return Key(g) == Key(gloss); });
      if (shown) continue;
      std::vector<std::string> longer = state.glosses;
      longer.push_back(gloss);
      std::string text = Join(longer);
      if (text.size() > meaningWidth || !EveryItemTypeable(text)) continue;
      state.glosses = longer;
      return true;
    }
  }
  return false;
}

// One more gloss for the word; when its later senses have none to give, once
// more from its first gloss alone, so that glosses the others share make room.
bool Extend(WordState& state, const WordCandidate& word, const std::set<std::string>& othersShow) {
  if (AddGloss(state, word, othersShow)) return true;
  if (state.restarted || state.glosses.size() < 2) return false;
  state.restarted = true;
  WordState fresh{{state.glosses.front()}, 0, true};
  if (!AddGloss(fresh, word, othersShow)) return false;
  state = fresh;
  return true;
}

bool IsKatakana(const std::u32string& written) {
  return !written.empty() && std::all_of(written.begin(), written.end(), [](char32_t c) {
    return (c >= U'ァ' && c <= U'ヶ') || c == U'ー';
  });
}

// What sets the word apart from plain words of its meaning, from the
// entry's marks: a number counted with つ, a polite or honorific word, a
// loanword; empty for none.
std::string KindHint(const WordCandidate& word) {
  const std::vector<std::string> none;
  const std::vector<std::string>& marks = word.senses.empty() ? none : word.senses.front().marks;
  auto has = [&](std::string_view m) { return std::find(marks.begin(), marks.end(), m) != marks.end(); };
  if (has("num") && !word.written.empty() && word.written.back() == U'つ') return "counting things";
  if (has("hon")) return "honorific";
  if (has("pol")) return "polite";
  if (IsKatakana(word.written)) return "loanword";
  return "";
}

// The part of speech of the entry's first sense, in a word; empty for none.
std::string PartOfSpeechHint(const WordCandidate& word) {
  const std::vector<std::string> none;
  const std::vector<std::string>& marks = word.senses.empty() ? none : word.senses.front().marks;
  for (const std::string& m : marks) {
    if (m.rfind("adj", 0) == 0) return "adjective";
    if (m == "adv" || m == "adv-to") return "adverb";
    if (m == "num") return "number";
    if (m == "pn") return "pronoun";
    if (m == "int") return "interjection";
    if (m == "exp") return "expression";
    if (m == "n" || m == "n-adv" || m == "n-t") return "noun";
    if (m.size() >= 2 && m[0] == 'v' && m != "vs" && m != "vt" && m != "vi") return "verb";
  }
  return "";
}

// The meaning with the hint after two spaces, later glosses dropped to make
// room; false when even the first gloss leaves none.
bool AddHint(WordCandidate& word, std::vector<std::string> glosses, const std::string& hint) {
  while (Join(glosses).size() + hint.size() + 4 > meaningWidth && glosses.size() > 1) glosses.pop_back();
  std::string text = Join(glosses) + "  (" + hint + ")";
  if (text.size() > meaningWidth) return false;
  word.meaning = text;
  return true;
}

std::map<std::string, std::vector<size_t>> SharedMeanings(const std::vector<WordCandidate>& words) {
  std::map<std::string, std::vector<size_t>> byMeaning;
  for (size_t i = 0; i < words.size(); ++i) byMeaning[Key(words[i].meaning)].push_back(i);
  for (auto it = byMeaning.begin(); it != byMeaning.end();) it = it->second.size() > 1 ? std::next(it) : byMeaning.erase(it);
  return byMeaning;
}

}  // namespace

MeaningSeparation SeparateMeanings(std::vector<WordCandidate>& words) {
  std::vector<std::string> before;
  std::vector<WordState> states;
  for (const WordCandidate& w : words) {
    before.push_back(w.meaning);
    states.push_back({w.meaningGlosses, 0, false});
  }
  MeaningSeparation result;
  result.sharedMeanings = static_cast<int>(SharedMeanings(words).size());
  // A word of a kind of its own says so, where the others of its meaning
  // are not all of that kind: "one  (counting things)" beside "one".
  std::vector<bool> hinted(words.size(), false);
  for (const auto& [key, group] : SharedMeanings(words)) {
    std::vector<std::string> hints;
    for (size_t i : group) hints.push_back(KindHint(words[i]));
    if (std::all_of(hints.begin(), hints.end(), [&](const std::string& h) { return h == hints.front(); })) continue;
    for (size_t n = 0; n < group.size(); ++n)
      if (!hints[n].empty()) hinted[group[n]] = AddHint(words[group[n]], states[group[n]].glosses, hints[n]);
  }
  for (;;) {
    std::map<std::string, std::vector<size_t>> shared = SharedMeanings(words);
    if (shared.empty()) break;
    bool changed = false;
    for (const auto& [key, group] : shared) {
      std::vector<std::set<std::string>> shown;  // as the round begins
      for (size_t i : group) {
        std::set<std::string> keys;
        for (const std::string& g : states[i].glosses) keys.insert(Key(g));
        shown.push_back(keys);
      }
      for (size_t n = 0; n < group.size(); ++n) {
        std::set<std::string> othersShow;
        for (size_t m = 0; m < group.size(); ++m)
          if (m != n) othersShow.insert(shown[m].begin(), shown[m].end());
        WordCandidate& word = words[group[n]];
        if (hinted[group[n]] || !Extend(states[group[n]], word, othersShow)) continue;
        word.meaning = Join(states[group[n]].glosses);
        word.meaningGlosses = states[group[n]].glosses;
        changed = true;
      }
    }
    if (!changed) break;
  }
  for (const auto& [key, group] : SharedMeanings(words)) {
    for (size_t i : group) {
      const std::string hint = PartOfSpeechHint(words[i]);
      if (!hint.empty() && !hinted[i]) AddHint(words[i], states[i].glosses, hint);
    }
  }
  for (const auto& [key, group] : SharedMeanings(words)) {
    std::string line = "\"" + words[group.front()].meaning + "\":";
    for (size_t i : group) line += " " + EncodeUtf8(words[i].written) + " " + words[i].reading;
    result.stillShared.push_back(line);
    result.stillSharedWords.push_back(group);
  }
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i].meaning != before[i])
      result.changed.push_back({words[i].written, words[i].reading, before[i], words[i].meaning});
  return result;
}
