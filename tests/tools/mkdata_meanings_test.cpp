// The data-set builder's meanings: each one answerable in the meaning drill,
// and no two words of a data set with one meaning; and which of two entries
// written alike in kana becomes the word.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dictionary_reader.h"
#include "glyph_set.h"
#include "meaning.h"
#include "meaning_separation.h"
#include "word_costs.h"
#include "word_selection.h"
#include "tools/euc_jp_fixture.h"

namespace {

// The words the entries make, in their order, as SelectWords leaves them.
std::vector<WordCandidate> Words(const std::vector<std::string>& lines, const std::vector<char32_t>& kanji) {
  std::vector<WordCandidate> words;
  for (const DictionaryEntry& e : Edict(lines)) {
    Evaluation ev = EvaluateEntry(e, PlanGlyphs(kanji));
    EXPECT_TRUE(ev.word.has_value()) << e.line;
    if (ev.word) words.push_back(*ev.word);
  }
  return words;
}

TEST(Meaning, AGlossTheDrillWouldRefuseIsLeftOut) {
  // MatchMeaning finds "too" first inside "too much", followed by " m": refused.
  EXPECT_EQ(ComposeMeaning({"too much", "excessively", "too"}).text, "too much, excessively");
  EXPECT_EQ(ComposeMeaning({"banknote", "bill", "note", "paper money"}).text, "banknote, bill, paper money");
  EXPECT_TRUE(EveryItemTypeable("one, best"));
  EXPECT_TRUE(EveryItemTypeable("one  (counting things)"));
  EXPECT_TRUE(EveryItemTypeable("older sister  (honorific)"));
  EXPECT_FALSE(EveryItemTypeable("inside, in"));
  EXPECT_FALSE(EveryItemTypeable("photograph, photo"));
}

TEST(MeaningSeparation, WordsOfOneMeaningAreToldApart) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<char32_t> kanji;
    std::vector<std::string> meanings;  // after separation, in the order of the lines
  };
  const Case cases[] = {
      // A kind of its own says so; the plain word keeps its meaning.
      {{"一 [いち] /(num,pref) (1) one/(adj-no,suf) (2) best/(P)/",
        "一つ [ひとつ] /(num) (1) one/(n) (2) for one thing/(P)/"},
       {U'一'},
       {"one", "one  (counting things)"}},
      {{"茶 [ちゃ] /(n) (1) tea/(n) (2) tea plant (Camellia sinensis)/(P)/",
        "お茶 [おちゃ] /(n) (1) (pol) tea (usu. green)/(n) (2) tea break (at work)/(P)/"},
       {U'茶'},
       {"tea", "tea  (polite)"}},
      // The hint takes the room of later glosses.
      {{"姉 [あね] /(n) older sister/elder sister/(P)/",
        "姉さん [ねえさん] /(n) (1) (hon) older sister/elder sister/(n) (2) young lady/(P)/"},
       {U'姉'},
       {"older sister, elder sister", "older sister  (honorific)"}},
      // Next senses, skipping an archaic one and a gloss the other shows.
      {{"白 [しろ] /(n) (1) white/(n) (2) innocence/(P)/",
        "白い [しろい] /(adj-i) (1) white/(adj-i) (2) (arch) pale/(adj-i) (3) innocence/blank/(P)/"},
       {U'白'},
       {"white, innocence", "white, blank"}},
      // Glosses both show make room: each from its first gloss alone.
      {{"会合 [かいごう] /(n,vs) (1) meeting/assembly/gathering/(n,vs) (2) (chem) association/(P)/",
        "集会 [しゅうかい] /(n,vs) meeting/assembly/gathering/congregation/convention/rally/(P)/"},
       {U'会', U'合', U'集'},
       {"meeting, association", "meeting, congregation"}},
      // Nothing else to tell them by: the part of speech.
      {{"白 [しろ] /(n) white/(P)/", "白い [しろい] /(adj-i) white/(P)/"}, {U'白'}, {"white  (noun)", "white  (adjective)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    std::vector<WordCandidate> words = Words(c.lines, c.kanji);
    MeaningSeparation s = SeparateMeanings(words);
    EXPECT_TRUE(s.stillShared.empty());
    EXPECT_EQ(s.sharedMeanings, 1);
    std::vector<std::string> meanings;
    for (const WordCandidate& w : words) {
      meanings.push_back(w.meaning);
      EXPECT_TRUE(EveryItemTypeable(w.meaning)) << w.meaning;
    }
    EXPECT_EQ(meanings, c.meanings);
  }
}

TEST(MeaningSeparation, WordsThatCannotBeToldApartAreReported) {
  std::vector<WordCandidate> words = Words({"門 [もん] /(n) gate/(P)/", "門戸 [もんこ] /(n) gate/(P)/"}, {U'門', U'戸'});
  MeaningSeparation s = SeparateMeanings(words);
  ASSERT_EQ(s.stillShared.size(), 1u);
  EXPECT_NE(s.stillShared[0].find("門戸 monko"), std::string::npos) << s.stillShared[0];
  // Meanings equal but for letter case are one meaning to the drill.
  words = Words({"赤 [あか] /(n) Red/(P)/", "赤い [あかい] /(adj-i) red/(P)/"}, {U'赤'});
  EXPECT_EQ(SeparateMeanings(words).sharedMeanings, 1);
}

// The kana-only entry クラブ "nightclub" and the kanji entry 倶楽部, usually
// written クラブ "club", are one word to the learner: the kanji entry's own
// first sense leads, at the cost of the spelling shown.
TEST(WordSelection, TheKanaOfAKanjiEntryLeadsAKanaEntryWrittenAlike) {
  std::vector<DictionaryEntry> entries = Edict({
      "クラブ /(n) (1) nightclub/(n) (2) clubs (card suit)/(n) (3) golf club/(P)/",
      "倶楽部 [クラブ] /(ateji) (n) (uk) club/fraternity/(P)/",
  });
  std::istringstream csv(ToEucJp("倶楽部,1285,1285,2744,名詞,一般,*,*,*,*,倶楽部,クラブ,クラブ\n"
                                 "クラブ,1285,1285,1218,名詞,一般,*,*,*,*,クラブ,クラブ,クラブ\n"));
  WordCosts costs;
  ReadIpadicCsv(csv, costs);
  WordSelection s = SelectWords(entries, PlanGlyphs({}), 980, 40, costs);
  ASSERT_EQ(s.words.size(), 1u);
  EXPECT_EQ(s.words[0].meaning, "club, fraternity");
  EXPECT_EQ(s.words[0].cost, 1218);
}

}  // namespace
