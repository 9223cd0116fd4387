#include "word_selection.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

#include "meaning.h"
#include "romanizer.h"

namespace {

bool FirstSenseHasAnyMark(const DictionaryEntry& entry, std::initializer_list<std::string_view> marks) {
  for (std::string_view m : marks)
    if (FirstSenseHasMark(entry, m)) return true;
  return false;
}

// Words a learner should not meet first, or at all, in a general vocabulary.
bool IsUnsuitable(const DictionaryEntry& entry) {
  if (FirstSenseHasAnyMark(entry, {"sl", "m-sl", "derog", "arch", "obs", "obsc", "rare", "chn"})) return true;
  for (const Sense& sense : entry.senses)
    for (const std::string& m : sense.marks)
      if (m == "vulg" || m == "X") return true;
  // Some swearwords carry no mark; their English gives them away.
  static const std::set<std::string> swearwords = {"shit", "bullshit", "fuck", "fucking", "penis", "cunt", "bitch"};
  for (const std::string& gloss : entry.senses.front().glosses) {
    std::string word;
    for (char c : gloss + " ") {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else {
        if (swearwords.count(word) != 0) return true;
        word.clear();
      }
    }
  }
  return false;
}

}  // namespace

std::string DescribeReason(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::unsuitable: return "marked vulgar, slang, archaic, rare or childish";
    case LeftOutReason::glyphMissing: return "written with a glyph the file lacks";
    case LeftOutReason::tooManyGlyphs: return "written with more than 8 glyphs";
    case LeftOutReason::noRomaji: return "a kana of the reading has no romaji";
    case LeftOutReason::readingTooLong: return "romaji longer than 20 characters";
    case LeftOutReason::noConversionBack: return "romaji does not convert back to its kana";
    case LeftOutReason::meaningTooLong: return "first meaning longer than 30 characters";
    case LeftOutReason::meaningNotPlain: return "first meaning not plain ASCII";
    case LeftOutReason::writtenFormTaken: return "written like a more common word";
    case LeftOutReason::beyondMostWords: return "beyond the most words";
  }
  return "?";
}

Evaluation EvaluateEntry(const DictionaryEntry& entry, const GlyphSet& glyphs) {
  Evaluation result;
  if (IsUnsuitable(entry)) {
    result.reason = LeftOutReason::unsuitable;
    return result;
  }
  const std::u32string& written = FirstSenseHasMark(entry, "uk") ? entry.kana : entry.written;
  WordCandidate word;
  word.codes.fill(PadText("", 3));
  for (char32_t c : written) {
    auto found = glyphs.codeOf.find(c);
    if (found == glyphs.codeOf.end()) {
      result.reason = LeftOutReason::glyphMissing;
      return result;
    }
    if (word.glyphCount == 8) {
      result.reason = LeftOutReason::tooManyGlyphs;
      return result;
    }
    word.codes[static_cast<size_t>(word.glyphCount++)] = found->second;
    word.highestKanji = std::max(word.highestKanji, KanjiNumber(found->second));
  }
  bool verbEndingU = FirstSenseHasMark(entry, "v5u") || FirstSenseHasMark(entry, "v5u-s");
  std::optional<std::string> romaji = RomanizeKana(entry.kana, verbEndingU);
  if (!romaji) {
    result.reason = LeftOutReason::noRomaji;
    return result;
  }
  if (romaji->size() > 20) {
    result.reason = LeftOutReason::readingTooLong;
    return result;
  }
  if (!ReadingConvertsBack(*romaji, entry.kana)) {
    result.reason = LeftOutReason::noConversionBack;
    return result;
  }
  ComposedMeaning meaning = ComposeMeaning(entry.senses.front().glosses);
  if (meaning.fault != MeaningFault::none) {
    result.reason = meaning.fault == MeaningFault::tooLong ? LeftOutReason::meaningTooLong
                                                           : LeftOutReason::meaningNotPlain;
    return result;
  }
  word.written = written;
  word.reading = *romaji;
  word.meaning = meaning.text;
  word.senseCount = static_cast<int>(entry.senses.size());
  word.minorFirstSense = FirstSenseHasAnyMark(
      entry, {"abbr", "suf", "pref", "n-suf", "n-pref", "ctr", "prt", "aux", "aux-v", "aux-adj", "cop", "cop-da"});
  word.line = entry.line;
  result.word = word;
  return result;
}

bool MoreCommon(const WordCandidate& a, const WordCandidate& b) {
  if (a.minorFirstSense != b.minorFirstSense) return b.minorFirstSense;
  // Short kana runs stand inside many unrelated words, so only kanji words
  // are judged by the entries built with them.
  bool byCompounds = a.highestKanji > 0 && b.highestKanji > 0;
  if (byCompounds && a.compoundCount != b.compoundCount) return a.compoundCount > b.compoundCount;
  if (a.senseCount != b.senseCount) return a.senseCount > b.senseCount;
  if (a.glyphCount != b.glyphCount) return a.glyphCount < b.glyphCount;
  if (a.reading.size() != b.reading.size()) return a.reading.size() < b.reading.size();
  return a.line < b.line;
}

void CountCompounds(std::vector<WordCandidate>& candidates, const std::vector<DictionaryEntry>& entries) {
  std::unordered_map<std::u32string, int> counts;
  for (const WordCandidate& c : candidates) counts.emplace(c.written, 0);
  for (const DictionaryEntry& entry : entries) {
    std::set<std::u32string> inside;  // each word counts once per entry
    for (const std::u32string* form : {&entry.written, &entry.kana}) {
      for (size_t start = 0; start < form->size(); ++start)
        for (size_t n = 1; n <= 8 && start + n <= form->size(); ++n)
          if (counts.count(form->substr(start, n)) != 0) inside.insert(form->substr(start, n));
    }
    for (const std::u32string& w : inside) ++counts[w];
  }
  for (WordCandidate& c : candidates) c.compoundCount = counts[c.written];
}

WordSelection SelectWords(const std::vector<DictionaryEntry>& entries, const GlyphSet& glyphs, int mostWords,
                          int kanaWords) {
  WordSelection selection;
  std::vector<WordCandidate> candidates;
  for (const DictionaryEntry& entry : entries) {
    Evaluation e = EvaluateEntry(entry, glyphs);
    if (e.word)
      candidates.push_back(*e.word);
    else
      ++selection.leftOut[e.reason];
  }
  CountCompounds(candidates, entries);
  auto learningOrder = [](const WordCandidate& a, const WordCandidate& b) {
    return a.highestKanji != b.highestKanji ? a.highestKanji < b.highestKanji : MoreCommon(a, b);
  };
  std::sort(candidates.begin(), candidates.end(), learningOrder);

  // groups[h]: the words whose highest kanji is h, most common first; one
  // written form once only, so that the reading drill never has two answers.
  std::map<int, std::vector<const WordCandidate*>> groups;
  std::set<std::array<std::string, 8>> writtenForms;
  for (const WordCandidate& c : candidates) {
    if (!writtenForms.insert(c.codes).second)
      ++selection.leftOut[LeftOutReason::writtenFormTaken];
    else
      groups[c.highestKanji].push_back(&c);
  }

  std::vector<const WordCandidate*> chosen;
  int offered = 0;
  for (auto& [highest, group] : groups) offered += static_cast<int>(group.size());
  if (groups.count(0) != 0) {
    std::vector<const WordCandidate*>& kana = groups[0];
    size_t take = std::min(kana.size(), static_cast<size_t>(std::max(0, std::min(kanaWords, mostWords))));
    chosen.insert(chosen.end(), kana.begin(), kana.begin() + static_cast<long>(take));
    groups.erase(0);
  }
  for (size_t round = 0; static_cast<int>(chosen.size()) < mostWords; ++round) {
    bool any = false;
    for (auto& [highest, group] : groups) {
      if (round >= group.size() || static_cast<int>(chosen.size()) >= mostWords) continue;
      chosen.push_back(group[round]);
      any = true;
    }
    if (!any) break;
  }
  int left = offered - static_cast<int>(chosen.size());
  if (left > 0) selection.leftOut[LeftOutReason::beyondMostWords] = left;

  std::sort(chosen.begin(), chosen.end(), [&](const WordCandidate* a, const WordCandidate* b) { return learningOrder(*a, *b); });
  for (const WordCandidate* c : chosen) selection.words.push_back(*c);
  return selection;
}
