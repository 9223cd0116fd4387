/*
 * Turns a learner's word list into a data set's words. ReadListLines splits the UTF-8 list into
 * ListLine records and reports malformed lines. ReadEdictFor keeps only the EDICT entries those
 * lines can need. BuildWordList then works in two passes: the first settles each line's reading,
 * EDICT entry and meaning and collects its new kanji in order, changing nothing for a rejected
 * line. Once every kanji is known, PlanGlyphs assigns the glyphs, and the second pass turns each
 * planned line into a WordCandidate through EvaluateEntry, after which meanings that still collide
 * are reported and all messages are sorted by line.
 */
#include "word_list.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

#include "kana_chart.h"
#include "meaning.h"
#include "meaning_separation.h"
#include "romanizer.h"
#include "unicode_text.h"

namespace {

// The text without spaces, TABs and ideographic spaces at either end.
std::string Trim(const std::string& text) {
  // These are the UTF-8 bytes of U+3000, three bytes long, which is why 3 bytes are erased below.
  static const std::string ideographicSpace = "\xE3\x80\x80";
  std::string t = text;
  // Repeats until a pass changes nothing, so a mixed run such as space, ideographic space and TAB
  // is removed in full.
  for (bool changed = true; changed;) {
    changed = false;
    if (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1), changed = true;
    if (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back(), changed = true;
    if (t.rfind(ideographicSpace, 0) == 0) t.erase(0, 3), changed = true;
    if (t.size() >= 3 && t.compare(t.size() - 3, 3, ideographicSpace) == 0) t.erase(t.size() - 3), changed = true;
  }
  return t;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  // getline yields no field after a final TAB, so one is added here. "a TAB b TAB" therefore gives
  // three fields, the last one empty, and counts towards the three-field limit.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

bool IsKana(char32_t c) { return c == longVowelBar || FindKana(c).has_value(); }

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  // For example, あ gives "あ (U+3042)".
  return EncodeUtf8(std::u32string(1, c)) + " (" + text + ")";
}

bool IsPlain(const std::string& text) {
  // Only printable ASCII bytes pass. A TAB or any byte of a multibyte character fails.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

// The meaning cut to 30 characters: whole items while any fits, else its
// first 30 characters.
std::string CutMeaning(const std::string& meaning) {
  if (meaning.size() <= meaningWidth) return meaning;
  std::string kept;
  for (size_t start = 0; start < meaning.size();) {
    // For "to run, to operate, to manage a business" (40), "to run" (6) and "to run, to operate"
    // (18) fit but the whole does not, so "to run, to operate" is kept. If even the first item is
    // too long, kept stays empty and the first meaningWidth bytes are returned.
    size_t end = std::min(meaning.find(", ", start), meaning.size());
    std::string longer = meaning.substr(0, end);
    if (longer.size() > meaningWidth) break;
    kept = longer;
    // Skips the ", " separator. After the last item, start passes the end and the loop stops.
    start = end + 2;
  }
  return kept.empty() ? meaning.substr(0, meaningWidth) : kept;
}

std::string CostText(const std::optional<int>& cost) { return cost ? "IPAdic cost " + std::to_string(*cost) : "not in IPAdic"; }

// What the first pass settles for a line.
struct Planned {
  // Points into the lines argument of BuildWordList, which must outlive the second pass.
  const ListLine* line = nullptr;
  std::u32string kana;
  std::string meaning;
  bool meaningFromEdict = false;
  // Null when no candidate entry has the chosen reading. The meaning must then come from the line
  // or from a correction.
  const DictionaryEntry* entry = nullptr;  // the EDICT entry the word follows, if any
};

}  // namespace

std::vector<ListLine> ReadListLines(std::istream& in, std::vector<ListMessage>& messages) {
  std::vector<ListLine> lines;
  int number = 0;
  while (std::optional<std::string> text = NextUtf8Line(in)) {
    ++number;
    // Only the first line may begin with a byte-order mark.
    if (number == 1 && text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);  // a byte-order mark
    std::string trimmed = Trim(*text);
    // Blank and comment lines are skipped but still counted, so message numbers match the file's
    // lines.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // DecodeUtf8 turns malformed bytes into U+FFFD, so finding one marks the line as not UTF-8. A
    // line that holds U+FFFD itself is rejected in the same way.
    if (DecodeUtf8(*text).find(U'\uFFFD') != std::u32string::npos) {
      messages.push_back({number, ListMessage::error, "not UTF-8 text"});
      continue;
    }
    std::vector<std::string> fields = SplitTabs(*text);
    if (fields.size() > 3) {
      messages.push_back({number, ListMessage::error,
                          "more than three fields: a line is written, or written TAB reading, or written TAB "
                          "reading TAB meaning"});
      continue;
    }
    ListLine line;
    line.line = number;
    // Lines that trim to nothing were skipped above, so fields has at least one element here.
    line.written = DecodeUtf8(Trim(fields[0]));
    if (fields.size() > 1) line.kana = DecodeUtf8(Trim(fields[1]));
    if (fields.size() > 2) line.meaning = Trim(fields[2]);
    if (line.written.empty()) {
      messages.push_back({number, ListMessage::error, "no written word before the first TAB"});
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<DictionaryEntry> ReadEdictFor(std::istream& in, const std::set<std::u32string>& forms) {
  std::vector<DictionaryEntry> found;
  EucJpLineReader reader(in);
  int number = 0;
  while (std::optional<std::string> line = reader.NextLine()) {
    ++number;
    std::optional<DictionaryEntry> entry = ParseEdictLine(*line);
    // An entry is kept when its written form or its kana is one of the forms. The entry numbers
    // count every EDICT line, whether kept or not.
    if (!entry || (forms.count(entry->written) == 0 && forms.count(entry->kana) == 0)) continue;
    entry->line = number;
    found.push_back(std::move(*entry));
  }
  return found;
}

WordList BuildWordList(const std::vector<ListLine>& lines, const std::vector<DictionaryEntry>& edict,
                       const Font& font, const WordCosts& costs, const std::vector<Correction>& corrections,
                       int mostWords) {
  WordList list;
  // Every message goes through say, so that errors counts exactly the messages of kind error.
  auto say = [&](int line, ListMessage::Kind kind, const std::string& text) {
    list.messages.push_back({line, kind, text});
    if (kind == ListMessage::error) ++list.errors;
  };
  std::map<std::u32string, const Correction*> correctionOf;
  // emplace keeps the first correction listed for a written form.
  for (const Correction& c : corrections) correctionOf.emplace(c.written, &c);

  // Holds only lines that the first pass accepted, so a repeat of a rejected line is not reported
  // as a duplicate.
  std::map<std::u32string, int> firstLineOf;
  std::set<char32_t> kanjiSeen;
  std::vector<Planned> planned;
  for (const ListLine& l : lines) {
    const std::string written = EncodeUtf8(l.written);
    auto seen = firstLineOf.find(l.written);
    if (seen != firstLineOf.end()) {
      say(l.line, ListMessage::error,
          written + " is on line " + std::to_string(seen->second) + " already: the reading drill would take either");
      continue;
    }
    // Counts code points, not bytes.
    if (l.written.size() > 8) {
      say(l.line, ListMessage::error, "more than 8 glyphs: the dictionary holds 8 a word");
      continue;
    }
    bool drawable = true;
    std::vector<char32_t> newKanji;
    // Every character without a glyph is reported, not only the first. A kanji repeated within the
    // line is listed once.
    for (char32_t c : l.written) {
      if (IsKana(c)) continue;
      if (font.count(c) == 0) {
        say(l.line, ListMessage::error, CodePoint(c) + " has no glyph in the font");
        drawable = false;
      } else if (kanjiSeen.count(c) == 0 && std::find(newKanji.begin(), newKanji.end(), c) == newKanji.end()) {
        newKanji.push_back(c);
      }
    }
    if (!drawable) continue;
    // The limit is checked before any kanji is added, so a rejected line leaves kanjiSeen
    // unchanged.
    if (kanjiSeen.size() + newKanji.size() > static_cast<size_t>(maxKanji)) {
      say(l.line, ListMessage::error,
          "its kanji are more than the glyph file holds (" + std::to_string(maxKanji) + " besides the kana)");
      continue;
    }
    for (char32_t c : l.kana)
      if (!IsKana(c)) {
        say(l.line, ListMessage::error, "the reading " + EncodeUtf8(l.kana) + " is not kana: " + CodePoint(c));
        drawable = false;
        break;
      }
    if (!drawable) continue;

    // The EDICT entries of the word: written so, or, for a word in kana,
    // read so and usually written in kana.
    // The kana of an entry with kanji comes first, as for busy: クラブ is
    // 倶楽部 "club" before the kana-only クラブ "nightclub".
    std::vector<const DictionaryEntry*> candidates;
    // The order of the candidates matters, because the first entry with the chosen reading becomes
    // p.entry.
    const bool inKana = std::all_of(l.written.begin(), l.written.end(), IsKana);
    if (inKana)
      for (const DictionaryEntry& e : edict)
        if (e.kana == l.written && e.written != e.kana && FirstSenseHasMark(e, "uk")) candidates.push_back(&e);
    for (const DictionaryEntry& e : edict)
      if (e.written == l.written) candidates.push_back(&e);
    // A kana word falls back to every entry read so, marked uk or not, only when neither loop
    // above found anything.
    if (candidates.empty() && inKana)
      for (const DictionaryEntry& e : edict)
        if (e.kana == l.written) candidates.push_back(&e);
    std::vector<const DictionaryEntry*> common;
    for (const DictionaryEntry* e : candidates)
      if (e->common) common.push_back(e);
    // Common entries are preferred. When none is common, all candidates take part.
    const std::vector<const DictionaryEntry*>& pool = common.empty() ? candidates : common;
    auto found = correctionOf.find(l.written);
    const Correction* correction = found == correctionOf.end() ? nullptr : found->second;

    Planned p;
    p.line = &l;
    // A reading given in the list outranks a correction, and a correction outranks EDICT.
    if (!l.kana.empty()) {
      p.kana = l.kana;
    } else if (correction != nullptr) {
      p.kana = correction->kana;
      say(l.line, ListMessage::note, "reading " + EncodeUtf8(p.kana) + " from the corrections table");
    } else if (pool.empty()) {
      say(l.line, ListMessage::error, written + " is not in EDICT: give its reading (and meaning) after a TAB");
      continue;
    } else {
      // The cheapest reading by IPAdic's costs, else EDICT's first.
      std::vector<std::pair<std::u32string, std::optional<int>>> readings;
      // Readings keep the pool's order with repeats dropped. A kana word is priced under the
      // entry's written form, so クラブ is looked up as 倶楽部.
      for (const DictionaryEntry* e : pool) {
        bool known = std::any_of(readings.begin(), readings.end(), [&](const auto& r) { return r.first == e->kana; });
        if (!known) readings.emplace_back(e->kana, CostOf(costs, inKana ? e->written : l.written, e->kana));
      }
      auto best = readings.begin();
      // best changes only for a strictly lower known cost, so ties and uncosted readings keep
      // EDICT's order. Costs [none, 5000, 3000] pick the third reading, and [none, none] picks the
      // first.
      for (auto r = readings.begin(); r != readings.end(); ++r)
        if (r->second && (!best->second || *r->second < *best->second)) best = r;
      p.kana = best->first;
      if (readings.size() > 1) {
        std::string text = "EDICT has " + std::to_string(readings.size()) + " readings: " + EncodeUtf8(best->first) +
                           " (" + CostText(best->second) + ")";
        for (const auto& r : readings)
          if (r.first != best->first) text += ", not " + EncodeUtf8(r.first) + " (" + CostText(r.second) + ")";
        say(l.line, ListMessage::note, text);
      }
      if (common.empty()) say(l.line, ListMessage::note, "EDICT does not mark " + written + " as a common word");
    }
    std::vector<const DictionaryEntry*> withReading;
    for (const DictionaryEntry* e : pool)
      if (e->kana == p.kana) withReading.push_back(e);
    // A reading from the list or a correction may match only an uncommon entry, so all candidates
    // are searched next.
    if (withReading.empty())
      for (const DictionaryEntry* e : candidates)
        if (e->kana == p.kana) withReading.push_back(e);
    if (!withReading.empty()) p.entry = withReading.front();
    if (withReading.size() > 1 && l.meaning.empty())
      say(l.line, ListMessage::note,
          std::to_string(withReading.size()) + " EDICT entries read so: the meaning is the first's (EDICT line " +
              std::to_string(p.entry->line) + ")");

    if (!l.meaning.empty()) {
      p.meaning = l.meaning;
    } else if (correction != nullptr && correction->kana == p.kana && !correction->meaning.empty()) {
      p.meaning = correction->meaning;
    } else if (p.entry != nullptr) {
      ComposedMeaning m = ComposeMeaning(p.entry->senses.front().glosses);
      if (m.fault == MeaningFault::notPlainText) {
        say(l.line, ListMessage::error, "EDICT's meaning is not plain text: give one after a second TAB");
        continue;
      }
      if (m.fault == MeaningFault::tooLong) {
        // The composed meaning was too long, so only the first gloss, with its notes removed, is
        // cut at item boundaries.
        m.text = CutMeaning(RemoveNotes(p.entry->senses.front().glosses.front()));
        say(l.line, ListMessage::warning, "EDICT's meaning is cut to 30 characters: \"" + m.text + "\"");
      }
      p.meaning = m.text;
      p.meaningFromEdict = true;
    } else {
      say(l.line, ListMessage::error,
          (candidates.empty() ? written + " is not in EDICT" : "EDICT has no " + written + " read " + EncodeUtf8(p.kana)) +
              ": give its meaning after a second TAB");
      continue;
    }
    if (!IsPlain(p.meaning)) {
      say(l.line, ListMessage::error, "the meaning is not plain text (ASCII letters, digits and signs only)");
      continue;
    }
    // A meaning given in the list or by a correction is cut here as well.
    if (p.meaning.size() > meaningWidth) {
      std::string cut = CutMeaning(p.meaning);
      say(l.line, ListMessage::warning, "the meaning is cut to 30 characters: \"" + cut + "\"");
      p.meaning = cut;
    }
    // The word limit is checked last. A line over it therefore gets its other errors first and
    // adds no kanji.
    if (static_cast<int>(planned.size()) >= mostWords) {
      say(l.line, ListMessage::error, "more words than the dictionary holds (" + std::to_string(mostWords) + ")");
      continue;
    }
    // State changes only here, after every check of the first pass has passed.
    firstLineOf.emplace(l.written, l.line);
    kanjiSeen.insert(newKanji.begin(), newKanji.end());
    list.kanji.insert(list.kanji.end(), newKanji.begin(), newKanji.end());
    planned.push_back(p);
  }

  // The glyphs are known once every line is read: then each word is made.
  list.glyphs = PlanGlyphs(list.kanji);
  std::vector<int> lineOf;
  for (const Planned& p : planned) {
    const int line = p.line->line;
    DictionaryEntry entry;
    entry.written = p.line->written;
    entry.kana = p.kana;
    // Only the v5u marks of the EDICT entry are kept, and the others, such as uk, are dropped.
    // EvaluateEntry therefore keeps the written form as listed, and it still passes the u-verb
    // flag to RomanizeKana.
    entry.common = true;
    entry.line = line;
    Sense sense;
    if (p.entry != nullptr)
      for (const std::string& m : p.entry->senses.front().marks)
        if (m == "v5u" || m == "v5u-s") sense.marks.push_back(m);
    sense.glosses = {p.meaning};
    entry.senses = {sense};
    Evaluation e = EvaluateEntry(entry, list.glyphs, p.meaning);
    if (!e.word) {
      // The romaji is worked out again only to name it in the message. value_or covers the case
      // where there is none.
      std::optional<std::string> romaji = RomanizeKana(p.kana, !sense.marks.empty());
      std::string why;
      switch (e.reason) {
        case LeftOutReason::tooManyGlyphs: why = "more than 8 glyphs: the dictionary holds 8 a word"; break;
        case LeftOutReason::noRomaji: why = "a kana of the reading " + EncodeUtf8(p.kana) + " has no romaji"; break;
        case LeftOutReason::readingTooLong:
          why = "its romaji " + romaji.value_or("") + " is longer than 20 letters";
          break;
        case LeftOutReason::noConversionBack:
          why = "the romaji rules do not turn " + romaji.value_or("") + " back into " + EncodeUtf8(p.kana);
          break;
        default: why = DescribeReason(e.reason);
      }
      say(line, ListMessage::error, why);
      continue;
    }
    WordCandidate word = *e.word;
    // ComposeMeaning may store the meaning in a form other than the one given.
    if (word.meaning != p.meaning)
      say(line, ListMessage::warning, "the meaning is stored as \"" + word.meaning + "\", so that the meaning drill "
                                      "accepts each of its items");
    // EvaluateEntry keeps only the given meaning as the word's sense. A meaning taken from EDICT
    // gets all of the entry's senses back.
    if (p.meaningFromEdict) word.senses = p.entry->senses;  // further senses can tell it from another word
    list.words.push_back(word);
    // lineOf runs parallel to list.words, so that the indices from SeparateMeanings map to list
    // lines.
    lineOf.push_back(line);
  }

  MeaningSeparation separation = SeparateMeanings(list.words);
  // In each group the first word keeps the meaning. Every later word is an error that names the
  // first word's line.
  for (const std::vector<size_t>& group : separation.stillSharedWords)
    for (size_t n = 1; n < group.size(); ++n)
      say(lineOf[group[n]], ListMessage::error,
          "its meaning \"" + list.words[group[n]].meaning + "\" is line " + std::to_string(lineOf[group[0]]) +
              "'s as well: the English-to-Japanese drill could not tell them apart");
  for (size_t i = 0; i < list.words.size(); ++i)
    for (const SeparatedMeaning& m : separation.changed)
      if (m.written == list.words[i].written)
        say(lineOf[i], ListMessage::note, "meaning \"" + m.before + "\" made \"" + m.after + "\" to tell it from another word's");
  std::stable_sort(list.messages.begin(), list.messages.end(),
                   [](const ListMessage& a, const ListMessage& b) { return a.line < b.line; });
  return list;
}
