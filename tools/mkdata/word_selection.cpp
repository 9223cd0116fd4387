/*
 * Picks a data set's vocabulary from EDICT entries. SelectWords takes the entries that
 * ChooseReadings keeps and turns each into a WordCandidate with EvaluateEntry, or counts why not.
 * It adds IPAdic costs and compound counts, then orders the candidates by highest kanji number and
 * then by MoreCommon. It drops repeated glyph sequences, listed words and words of earlier sets,
 * groups the rest by highest kanji, fills the budget with kana words and then round by round
 * across the kanji groups, and sorts the result back into learning order; every word left out is
 * tallied in leftOut by reason.
 */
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
  // The first sense decides for the slang, archaic, rare and similar marks. vulg or X in any sense
  // rules the word out.
  if (FirstSenseHasAnyMark(entry, {"sl", "m-sl", "derog", "arch", "obs", "obsc", "rare", "chn"})) return true;
  for (const Sense& sense : entry.senses)
    for (const std::string& m : sense.marks)
      if (m == "vulg" || m == "X") return true;
  // Some swearwords carry no mark; their English gives them away.
  static const std::set<std::string> swearwords = {"shit", "bullshit", "fuck", "fucking", "penis", "cunt", "bitch"};
  for (const std::string& gloss : entry.senses.front().glosses) {
    std::string word;
    // Glosses are split at every non-letter and lowercased. The added space makes sure the last
    // word is checked too.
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

// Checks the words against every common reading of their written forms.
int CountNotCheapest(const std::vector<WordCandidate>& words, const ReadingChoice& readings) {
  std::unordered_map<std::u32string, const FormChoice*> forms;
  for (const FormChoice& f : readings.forms) forms.emplace(f.written, &f);
  int count = 0;
  for (const WordCandidate& w : words) {
    auto form = forms.find(w.sourceWritten);
    // Words whose form has no reading choice, and words whose reading a correction fixed, are not
    // counted.
    if (form == forms.end() || w.decidedBy == ReadingDecision::correction) continue;
    std::optional<int> own;
    for (const auto& [kana, cost] : form->second->readings)
      if (ReadingKey(kana) == ReadingKey(w.kana)) own = cost;
    bool cheaper = false;
    for (const auto& [kana, cost] : form->second->readings)
      cheaper = cheaper || (cost && (!own || *cost < *own));
    count += cheaper ? 1 : 0;
  }
  return count;
}

// The reading with its first kana voiced as in a compound (ひ, び, ぴ).
std::vector<std::u32string> ReadingForms(const std::u32string& kana) {
  std::vector<std::u32string> forms = {kana};
  // An empty reading gives just itself.
  char32_t c = kana.empty() ? 0 : kana[0];
  auto with = [&](char32_t first) {
    std::u32string f = kana;
    f[0] = first;
    forms.push_back(f);
  };
  // From か to ぢ, each voiced kana is the code point after an unvoiced kana at an even offset. っ
  // breaks that pattern, so つ, て and と are listed by hand. かい adds がい.
  if ((c >= U'か' && c <= U'ぢ' && (c - U'か') % 2 == 0) || c == U'つ' || c == U'て' || c == U'と') with(c + 1);
  if (c == U'は' || c == U'ひ' || c == U'ふ' || c == U'へ' || c == U'ほ') {
    // は to ほ have voiced and half-voiced forms at +1 and +2, so ほん gives ほん, ぼん and ぽん.
    with(c + 1);
    with(c + 2);
  }
  return forms;
}

// IPAdic measures a kanji alone against its compounds unfairly (海 costs
// more than カリブ海), so a kanji's own word counts as rare only where its
// cost is high and no common word written with the kanji uses its reading:
// 午 read うま, while 午前, 午後 and 正午 read it ご.
constexpr int highSingleKanjiCost = 8000;

bool IsRareSingleKanji(const WordCandidate& word, const std::vector<DictionaryEntry>& entries) {
  // A missing cost is treated like a high one.
  if (word.cost && *word.cost < highSingleKanjiCost) return false;
  const char32_t kanji = word.sourceWritten[0];
  const std::vector<std::u32string> forms = ReadingForms(ReadingKey(word.kana));
  for (const DictionaryEntry& e : entries) {
    // Only longer entries that contain the kanji count. Any whose reading holds one of the forms
    // shows that the reading is in use. For 午 read うま, 午前 read ごぜん does not.
    if (e.written.size() < 2 || e.written.find(kanji) == std::u32string::npos) continue;
    const std::u32string kana = ReadingKey(e.kana);
    for (const std::u32string& f : forms)
      if (kana.find(f) != std::u32string::npos) return false;
  }
  return true;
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
    case LeftOutReason::readingNotChosen: return "another reading of the written form is taught";
    case LeftOutReason::writtenFormTaken: return "written like a more common word";
    case LeftOutReason::rareSingleKanji: return "a rare one-kanji word, its compounds are taught";
    case LeftOutReason::beyondMostWords: return "beyond the most words";
    case LeftOutReason::earlierSet: return "written with kanji of earlier data sets alone";
    case LeftOutReason::sameMeaning: return "nothing tells its meaning from a more common word's";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

Evaluation EvaluateEntry(const DictionaryEntry& entry, const GlyphSet& glyphs, const std::string& correctedMeaning) {
  Evaluation result;
  if (IsUnsuitable(entry)) {
    result.reason = LeftOutReason::unsuitable;
    return result;
  }
  // A uk entry is shown in its kana.
  const std::u32string& written = FirstSenseHasMark(entry, "uk") ? entry.kana : entry.written;
  WordCandidate word;
  // Unused slots of the eight keep a padded empty code, so two words compare equal only when all
  // their glyphs do.
  word.codes.fill(PadText("", 3));
  for (char32_t c : written) {
    auto found = glyphs.codeOf.find(c);
    if (found == glyphs.codeOf.end()) {
      result.reason = LeftOutReason::glyphMissing;
      return result;
    }
    // This is checked before storing, so a ninth glyph stops the word. A missing glyph earlier in
    // the form is reported first.
    if (word.glyphCount == 8) {
      result.reason = LeftOutReason::tooManyGlyphs;
      return result;
    }
    word.codes[static_cast<size_t>(word.glyphCount++)] = found->second;
    // The largest KanjiNumber among the glyphs decides the word's group later.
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
  ComposedMeaning meaning =
      ComposeMeaning(correctedMeaning.empty() ? entry.senses.front().glosses : std::vector{correctedMeaning});
  if (meaning.fault != MeaningFault::none) {
    // Any fault other than tooLong counts as not plain.
    result.reason = meaning.fault == MeaningFault::tooLong ? LeftOutReason::meaningTooLong
                                                           : LeftOutReason::meaningNotPlain;
    return result;
  }
  word.written = written;
  word.reading = *romaji;
  word.meaning = meaning.text;
  word.meaningGlosses = meaning.glosses;
  word.senses = entry.senses;
  // A corrected meaning replaces all senses with one sense that keeps the first sense's marks.
  if (!correctedMeaning.empty()) word.senses = {Sense{entry.senses.front().marks, {correctedMeaning}}};
  // True only when uk made the kana the shown form and that kana differs from EDICT's written
  // form.
  word.kanaOfKanjiEntry = written != entry.written;
  word.senseCount = static_cast<int>(entry.senses.size());
  word.minorFirstSense = FirstSenseHasAnyMark(
      entry, {"abbr", "suf", "pref", "n-suf", "n-pref", "ctr", "prt", "aux", "aux-v", "aux-adj", "cop", "cop-da"});
  // An affix or particle still stands alone when its first sense also has a noun, numeral,
  // adjective, adverb or interjection mark.
  word.standsAlone = !word.minorFirstSense || FirstSenseHasAnyMark(entry, {"n", "num", "adj-i", "adj-na", "adv", "int"});
  word.line = entry.line;
  word.sourceWritten = entry.written;
  word.kana = entry.kana;
  result.word = word;
  return result;
}

bool MoreCommon(const WordCandidate& a, const WordCandidate& b) {
  // The keys, in order, are: non-minor first sense, having a cost, lower cost, kana of a kanji
  // entry, more compounds (kanji words only), more senses, fewer glyphs, shorter romaji and
  // earlier EDICT line.
  if (a.minorFirstSense != b.minorFirstSense) return b.minorFirstSense;
  if (a.cost.has_value() != b.cost.has_value()) return a.cost.has_value();
  // has_value is equal at this point, so b has a cost whenever a does.
  if (a.cost && *a.cost != *b.cost) return *a.cost < *b.cost;
  // At one cost, the kana of an entry with kanji is the word in its own
  // right (倶楽部 クラブ "club"), a kana-only entry of the same cost a narrower
  // one written alike (クラブ "nightclub").
  if (a.cost && a.kanaOfKanjiEntry != b.kanaOfKanjiEntry) return a.kanaOfKanjiEntry;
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
  // Only the candidates' written forms are counted. Candidates that share a form share its count.
  for (const WordCandidate& c : candidates) counts.emplace(c.written, 0);
  for (const DictionaryEntry& entry : entries) {
    std::set<std::u32string> inside;  // each word counts once per entry
    for (const std::u32string* form : {&entry.written, &entry.kana}) {
      // Every substring of 1 to 8 code points of the written form and the kana is looked up, so
      // the word's own entry counts too. If 学 and 学校 are both candidates, the entry 学校 adds one to
      // each.
      for (size_t start = 0; start < form->size(); ++start)
        for (size_t n = 1; n <= 8 && start + n <= form->size(); ++n)
          if (counts.count(form->substr(start, n)) != 0) inside.insert(form->substr(start, n));
    }
    for (const std::u32string& w : inside) ++counts[w];
  }
  for (WordCandidate& c : candidates) c.compoundCount = counts[c.written];
}

WordSelection SelectWords(const std::vector<DictionaryEntry>& entries, const GlyphSet& glyphs, int mostWords,
                          int kanaWords, const WordCosts& costs, const std::vector<Correction>& corrections,
                          int firstOwnKanji, const std::set<std::u32string>& leaveOut) {
  WordSelection selection;
  selection.readings = ChooseReadings(entries, costs, corrections);
  // Counts from ChooseReadings start the tally before any entry is evaluated.
  if (selection.readings.otherReadings > 0)
    selection.leftOut[LeftOutReason::readingNotChosen] = selection.readings.otherReadings;
  if (selection.readings.sameReading > 0)
    selection.leftOut[LeftOutReason::writtenFormTaken] = selection.readings.sameReading;
  std::vector<WordCandidate> candidates;
  for (const ChosenEntry& chosen : selection.readings.chosen) {
    Evaluation e = EvaluateEntry(*chosen.entry, glyphs, chosen.meaning);
    if (!e.word) {
      ++selection.leftOut[e.reason];
      continue;
    }
    // This cost comes from ChooseReadings. The kana cost below can only lower it.
    e.word->cost = chosen.cost;
    // A word written in kana is measured by its kana as well: IPAdic prices
    // 倶楽部 above クラブ, and the kana is what the learner sees.
    if (e.word->kanaOfKanjiEntry) {
      std::optional<int> asShown = CostOf(costs, e.word->written, chosen.entry->kana);
      if (asShown && (!e.word->cost || *asShown < *e.word->cost)) e.word->cost = asShown;
    }
    e.word->decidedBy = chosen.decidedBy;
    candidates.push_back(*e.word);
  }
  CountCompounds(candidates, entries);
  auto learningOrder = [](const WordCandidate& a, const WordCandidate& b) {
    return a.highestKanji != b.highestKanji ? a.highestKanji < b.highestKanji : MoreCommon(a, b);
  };
  // Sorting before grouping puts each group's most common word first. It also lets the first of
  // two words with the same glyphs win.
  std::sort(candidates.begin(), candidates.end(), learningOrder);

  // groups[h]: the words whose highest kanji is h, most common first; one
  // written form once only, so that the reading drill never has two answers.
  std::map<int, std::vector<const WordCandidate*>> groups;
  std::set<std::array<std::string, 8>> writtenForms;
  for (const WordCandidate& c : candidates) {
    // The glyph codes are claimed before the other checks. A word left out for its meaning or for
    // an earlier set therefore still keeps later words with the same glyphs out.
    if (!writtenForms.insert(c.codes).second)
      ++selection.leftOut[LeftOutReason::writtenFormTaken];
    else if (leaveOut.count(c.written) != 0)
      ++selection.leftOut[LeftOutReason::sameMeaning];
    else if (c.highestKanji > 0 && c.highestKanji < firstOwnKanji)
      ++selection.leftOut[LeftOutReason::earlierSet];
    else
      groups[c.highestKanji].push_back(&c);
  }
  // A kanji's own word leads its group, or gives way when it is rare; an
  // affix alone (未 "un-") keeps its place by commonness.
  for (auto& [highest, group] : groups) {
    // The group is sorted, so this finds the most common single-glyph word that stands alone.
    auto single = std::find_if(group.begin(), group.end(),
                               [](const WordCandidate* c) { return c->glyphCount == 1 && c->standsAlone; });
    if (highest == 0 || single == group.end()) continue;
    // A group that holds only the kanji's own word keeps it even when it is rare.
    if (group.size() > 1 && IsRareSingleKanji(**single, entries)) {
      group.erase(single);
      ++selection.leftOut[LeftOutReason::rareSingleKanji];
    } else {
      // Moves the single-kanji word to the front and keeps the others in their order.
      std::rotate(group.begin(), single, single + 1);
    }
  }

  std::vector<const WordCandidate*> chosen;
  int offered = 0;
  for (auto& [highest, group] : groups) {
    offered += static_cast<int>(group.size());
    // Counts the words left after rare single kanji were dropped.
    selection.offered[highest] = static_cast<int>(group.size());
  }
  if (groups.count(0) != 0) {
    std::vector<const WordCandidate*>& kana = groups[0];
    // kanaWords is capped by mostWords and by the size of the group, and is never below zero.
    size_t take = std::min(kana.size(), static_cast<size_t>(std::max(0, std::min(kanaWords, mostWords))));
    chosen.insert(chosen.end(), kana.begin(), kana.begin() + static_cast<long>(take));
    groups.erase(0);
  }
  // Each round takes the round-th word of every group, lowest highestKanji first. With mostWords 5
  // and groups 1:[a,b,c], 2:[d], 3:[e,f], round 0 takes a, d and e, and round 1 takes b and f.
  for (size_t round = 0; static_cast<int>(chosen.size()) < mostWords; ++round) {
    bool any = false;
    for (auto& [highest, group] : groups) {
      if (round >= group.size() || static_cast<int>(chosen.size()) >= mostWords) continue;
      chosen.push_back(group[round]);
      any = true;
    }
    // Stops once every group is used up, even when fewer than mostWords have been chosen.
    if (!any) break;
  }
  // This count includes the kana words beyond kanaWords.
  int left = offered - static_cast<int>(chosen.size());
  if (left > 0) selection.leftOut[LeftOutReason::beyondMostWords] = left;

  std::sort(chosen.begin(), chosen.end(), [&](const WordCandidate* a, const WordCandidate* b) {
    bool aLeads = a->glyphCount == 1 && a->standsAlone, bLeads = b->glyphCount == 1 && b->standsAlone;
    // The rounds mix the groups, so this sort restores learning order. Within a kanji group, the
    // leading single word stays first even where MoreCommon would rank it later.
    if (a->highestKanji == b->highestKanji && a->highestKanji > 0 && aLeads != bLeads) return aLeads;
    return learningOrder(*a, *b);
  });
  for (const WordCandidate* c : chosen) selection.words.push_back(*c);
  // Counted on the final words only.
  selection.notCheapest = CountNotCheapest(selection.words, selection.readings);
  return selection;
}
