/*
 * Plans the course's data sets from KANJIDIC and the font, then builds them one at a time by
 * choosing their words. PlanCourse gives busy, grades5-6 and as many secondary sets as
 * ownKanjiPerSet calls for, keeping only kanji the font can draw. BuildCourseSet runs ChooseWords,
 * which fits the glyph file by giving up earlier kanji, and then SeparateMeanings. It repeats
 * both, leaving out clashing words, until no meanings are still shared. FindThinKanji then gives
 * the reason for each own kanji left with fewer than two words. The caller passes in `earlier`
 * every kanji of the sets before, in their order.
 */
#include "course.h"

#include <algorithm>
#include <set>

namespace {

// Each set of secondary-school kanji holds about this many of its own, so
// that they and the earlier kanji their words use fit the glyph file.
constexpr size_t ownKanjiPerSet = 280;

// Keeps the kanji in their given order. withoutGlyph may be null; it is only added to, never
// reset, so PlanCourse's three calls sum into one count.
std::vector<char32_t> Drawable(const std::vector<char32_t>& kanji, const Font& font, int* withoutGlyph) {
  std::vector<char32_t> drawable;
  for (char32_t k : kanji) {
    if (font.count(k) != 0)
      drawable.push_back(k);
    else if (withoutGlyph != nullptr)
      ++*withoutGlyph;
  }
  return drawable;
}

// The earlier kanji the words are written with, in the order of `earlier`.
std::vector<char32_t> EarlierKanjiUsed(const std::vector<WordCandidate>& words, const std::vector<char32_t>& earlier) {
  // Every character of every word goes into the set, but only those also found in `earlier` pass
  // the second loop.
  std::set<char32_t> used;
  for (const WordCandidate& w : words) used.insert(w.written.begin(), w.written.end());
  std::vector<char32_t> inOrder;
  for (char32_t k : earlier)
    if (used.count(k) != 0) inOrder.push_back(k);
  return inOrder;
}

std::vector<ThinKanji> FindThinKanji(const CourseSetPlan& plan, const BuiltSet& set,
                                     const std::vector<DictionaryEntry>& entries, int mostWords) {
  std::vector<ThinKanji> thin;
  // Own kanji are numbered from 1 after the earlier kanji used, matching the first number
  // ChooseWords passes to SelectWords. With 3 earlier kanji, plan.own[0] is number 4, and that
  // number is the key looked up in selection.offered.
  const int firstOwn = static_cast<int>(set.earlierUsed.size()) + 1;
  for (size_t n = 0; n < plan.own.size(); ++n) {
    const char32_t k = plan.own[n];
    int words = 0;
    for (const WordCandidate& w : set.selection.words) words += w.written.find(k) != std::u32string::npos ? 1 : 0;
    if (words >= 2) continue;
    int common = 0;
    for (const DictionaryEntry& e : entries) common += e.written.find(k) != std::u32string::npos ? 1 : 0;
    auto offered = set.selection.offered.find(firstOwn + static_cast<int>(n));
    // The count selection.offered holds for this kanji's number, or 0 when it has none.
    const int canTeach = offered == set.selection.offered.end() ? 0 : offered->second;
    std::string why;
    // The reasons are tried in order. A kanji in no common word comes first. Next comes one whose
    // offered words were all taken, then one where the set reached mostWords. Otherwise words were
    // lost to the glyph limit.
    if (common == 0)
      why = "no common EDICT word is written with it";
    else if (canTeach <= words)
      why = std::to_string(common) + " common word(s) hold it; the others need later kanji or fail the rules "
            "(glyphs, reading, romaji, meaning)";
    else if (static_cast<int>(set.selection.words.size()) >= mostWords)
      why = "the set's " + std::to_string(mostWords) + " words were used up";
    else
      why = "its other words were given up to keep the glyph file within its limit";
    thin.push_back({k, words, why});
  }
  return thin;
}

}  // namespace

std::vector<CourseSetPlan> PlanCourse(const std::vector<KanjiInfo>& kanjidic, const Font& font, int* withoutGlyph) {
  std::vector<CourseSetPlan> course;
  course.push_back({"busy", "the kanji of school grades 1 to 4",
                    Drawable(SelectKanjiByGrade(kanjidic, {1, 2, 3, 4}), font, withoutGlyph), true, 40});
  course.push_back({"grades5-6", "the kanji of school grades 5 and 6",
                    Drawable(SelectKanjiByFrequency(kanjidic, {5, 6}), font, withoutGlyph), false, 0});
  std::vector<char32_t> secondary = Drawable(SelectKanjiByFrequency(kanjidic, {8}), font, withoutGlyph);
  // Rounds up, with at least one set: 600 kanji give (600 + 279) / 280 = 3 sets. No kanji give one
  // empty set.
  const size_t sets = std::max<size_t>(1, (secondary.size() + ownKanjiPerSet - 1) / ownKanjiPerSet);
  size_t from = 0;
  for (size_t s = 0; s < sets; ++s) {
    // Splitting by size * (s + 1) / sets keeps the sizes within one of each other and ends the
    // last set at size exactly: 600 kanji in 3 sets end at 200, 400 and 600.
    const size_t to = secondary.size() * (s + 1) / sets;
    CourseSetPlan plan;
    plan.name = "secondary" + std::to_string(s + 1);
    plan.teaches = "part " + std::to_string(s + 1) + " of " + std::to_string(sets) +
                   " of the kanji of secondary school, the most frequent first";
    plan.own.assign(secondary.begin() + static_cast<long>(from), secondary.begin() + static_cast<long>(to));
    course.push_back(plan);
    from = to;
  }
  return course;
}

namespace {

void ChooseWords(BuiltSet& set, const std::vector<char32_t>& earlier, const CourseSources& sources,
                 const std::set<std::u32string>& leaveOut) {
  const CourseSetPlan& plan = set.plan;
  // Puts the given earlier kanji ahead of the own ones, plans a glyph file of capacity `most`, and
  // selects words with own kanji numbered from before.size() + 1. Each call overwrites set.glyphs
  // and set.selection.
  auto select = [&](const std::vector<char32_t>& before, size_t most) {
    std::vector<char32_t> kanji = before;
    kanji.insert(kanji.end(), plan.own.begin(), plan.own.end());
    set.glyphs = PlanGlyphs(kanji, most);
    set.selection = SelectWords(*sources.entries, set.glyphs, sources.mostWords, plan.kanaWords, *sources.costs,
                                *sources.corrections, static_cast<int>(before.size()) + 1, leaveOut);
  };
  // First with every earlier kanji (codes may be too long for a file), giving
  // up the least used earlier kanji while the glyph file would overflow.
  std::set<char32_t> givenUp;
  std::vector<char32_t> used;
  for (;;) {
    std::vector<char32_t> available;
    for (char32_t k : earlier)
      if (givenUp.count(k) == 0) available.push_back(k);
    select(available, available.size() + plan.own.size());
    used = EarlierKanjiUsed(set.selection.words, earlier);
    // Stops as soon as the earlier kanji the words use, together with the own kanji, fit within
    // maxKanji.
    if (used.size() + plan.own.size() <= static_cast<size_t>(maxKanji)) break;
    std::map<char32_t, int> uses;
    for (const WordCandidate& w : set.selection.words)
      for (char32_t k : std::set<char32_t>(w.written.begin(), w.written.end())) ++uses[k];
    std::vector<char32_t> byUse = used;
    // Sorting the reversed range by falling use leaves the forward range rising. Stability in the
    // reversed view puts the later kanji first among ties.
    std::stable_sort(byUse.rbegin(), byUse.rend(), [&](char32_t a, char32_t b) { return uses[a] > uses[b]; });
    // byUse now runs from the least used, the latest first among equals.
    const size_t over = used.size() + plan.own.size() - static_cast<size_t>(maxKanji);
    // Gives up as many kanji as the file is over. When used and own together exceed maxKanji by 2,
    // the first two of byUse go, and the next pass selects without them.
    for (size_t i = 0; i < over && i < byUse.size(); ++i) givenUp.insert(byUse[i]);
  }
  // Counts only the kanji given up in the first phase, not those the second phase drops.
  set.earlierLeftOut = static_cast<int>(givenUp.size());
  // Then with exactly the earlier kanji the words use, until that holds.
  for (;;) {
    // Reselecting with fewer glyph slots can drop words, and so drop earlier kanji. `now` is
    // always a subset of `used`, so each pass either shrinks it or stops the loop.
    select(used, maxKanji);
    std::vector<char32_t> now = EarlierKanjiUsed(set.selection.words, used);
    if (now == used) break;
    used = now;
  }
  set.earlierUsed = used;
}

}  // namespace

BuiltSet BuildCourseSet(const CourseSetPlan& plan, const std::vector<char32_t>& earlier, const CourseSources& sources) {
  BuiltSet set;
  set.plan = plan;
  // Where nothing tells two words' meanings apart, the less common ones give
  // way and the words are chosen again.
  std::set<std::u32string> leaveOut;
  // leaveOut only grows between passes, so a word left out stays out of every later selection.
  for (;;) {
    ChooseWords(set, earlier, sources, leaveOut);
    set.separation = SeparateMeanings(set.selection.words);
    if (set.separation.stillSharedWords.empty()) break;
    for (const std::vector<size_t>& group : set.separation.stillSharedWords)
      for (size_t n = 1; n < group.size(); ++n) leaveOut.insert(set.selection.words[group[n]].written);
  }
  // Works on the final selection, after meanings are separated, so the reasons match the words
  // written.
  set.thin = FindThinKanji(plan, set, *sources.entries, sources.mostWords);
  return set;
}
