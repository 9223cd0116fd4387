/*
 * Picks one reading per written form. Entries are grouped by their written form, with the forms
 * kept in the order they first appear. Each correction is checked against those groups. Then each
 * group's distinct readings are collected with their IPAdic costs and one is chosen: a correction
 * wins; otherwise the lowest known cost wins; otherwise the source's first reading is kept. The
 * first entry with the chosen reading becomes the form's ChosenEntry, and every other entry of the
 * form is counted as left out. Only forms with more than one distinct reading are kept in forms,
 * for the report.
 */
#include "reading_choice.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "unicode_text.h"

std::string DescribeDecision(ReadingDecision decision) {
  switch (decision) {
    case ReadingDecision::onlyReading: return "only reading";
    case ReadingDecision::ipadicCost: return "IPAdic cost";
    case ReadingDecision::edictOrder: return "EDICT order";
    case ReadingDecision::correction: return "correction";
  }
  // Reached only when decision holds a value outside the four enumerators, since each named one
  // returns above.
  return "?";
}

ReadingChoice ChooseReadings(const std::vector<DictionaryEntry>& entries, const WordCosts& costs,
                             const std::vector<Correction>& corrections) {
  // The entries of each written form, in source order; the forms in the
  // order of their first entry.
  std::unordered_map<std::u32string, std::vector<const DictionaryEntry*>> byForm;
  // Points at keys inside byForm: unordered_map keeps its elements in place when it grows, so
  // these pointers stay valid while later forms are added.
  std::vector<const std::u32string*> formOrder;
  for (const DictionaryEntry& e : entries) {
    auto [at, inserted] = byForm.try_emplace(e.written);
    if (inserted) formOrder.push_back(&at->first);
    at->second.push_back(&e);
  }
  std::map<std::u32string, const Correction*> correctionOf;
  for (const Correction& c : corrections) {
    auto form = byForm.find(c.written);
    bool matched = false;
    // A correction matches an entry when the ReadingKey of both kana agree, not only when the raw
    // kana are equal.
    if (form != byForm.end())
      for (const DictionaryEntry* e : form->second) matched = matched || ReadingKey(e->kana) == ReadingKey(c.kana);
    if (!matched)
      throw std::runtime_error("the correction on line " + std::to_string(c.line) + " matches no common entry: " +
                               EncodeUtf8(c.written) + " [" + EncodeUtf8(c.kana) + "]");
    // A later correction of the same written form replaces an earlier one in the map, though each
    // of them still has to match an entry.
    correctionOf[c.written] = &c;
  }

  ReadingChoice choice;
  for (const std::u32string* written : formOrder) {
    const std::vector<const DictionaryEntry*>& group = byForm.at(*written);
    FormChoice form;
    form.written = *written;
    for (const DictionaryEntry* e : group) {
      bool seen = false;
      // Readings with equal ReadingKey count once, and the first entry's kana and cost are kept
      // for them.
      for (const auto& [kana, cost] : form.readings) seen = seen || ReadingKey(kana) == ReadingKey(e->kana);
      if (!seen) form.readings.emplace_back(e->kana, CostOf(costs, *written, e->kana));
    }
    const Correction* correction = correctionOf.count(*written) != 0 ? correctionOf.at(*written) : nullptr;
    // Each group holds at least one entry, so readings is never empty and front() is the source's
    // first reading, which stays chosen when the form has a single reading.
    const std::pair<std::u32string, std::optional<int>>* best = &form.readings.front();
    if (correction != nullptr) {
      form.decidedBy = ReadingDecision::correction;
      // The check above guarantees one reading matches; if several share the correction's key, the
      // last of them is taken. The decision is correction even when the form has one reading.
      for (const auto& r : form.readings)
        if (ReadingKey(r.first) == ReadingKey(correction->kana)) best = &r;
    } else if (form.readings.size() > 1) {
      for (const auto& r : form.readings)
        if (r.second && (!best->second || *r.second < *best->second)) best = &r;
      // When no reading has a cost, best is still the first reading, so the source order decided.
      form.decidedBy = best->second ? ReadingDecision::ipadicCost : ReadingDecision::edictOrder;
    }
    form.chosen = best->first;

    ChosenEntry chosen;
    // Entries with another reading count as otherReadings; of those with the chosen reading, the
    // first is kept and each later one counts as sameReading.
    for (const DictionaryEntry* e : group) {
      if (ReadingKey(e->kana) != ReadingKey(form.chosen))
        ++choice.otherReadings;
      else if (chosen.entry != nullptr)
        ++choice.sameReading;
      else
        chosen.entry = e;
    }
    chosen.cost = best->second;
    chosen.decidedBy = form.decidedBy;
    if (correction != nullptr) chosen.meaning = correction->meaning;
    choice.chosen.push_back(chosen);
    // A form with one distinct reading stays out of forms even when a correction decided it.
    if (form.readings.size() > 1) choice.forms.push_back(std::move(form));
  }
  return choice;
}
