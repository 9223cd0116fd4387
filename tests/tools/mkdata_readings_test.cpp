// The data-set builder's choice of one reading per written form, measured
// by IPAdic's word costs, and the corrections table; on EDICT and IPAdic
// fixtures made here from a few readable lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "corrections.h"
#include "dictionary_reader.h"
#include "glyph_set.h"
#include "meaning.h"
#include "reading_choice.h"
#include "unicode_text.h"
#include "word_costs.h"
#include "word_selection.h"
#include "tools/euc_jp_fixture.h"

namespace {

// IPAdic rows: a noun, a verb in its dictionary form and in another form,
// and names of a person and a place, which do not count.
WordCosts FixtureCosts() {
  // The rows are converted to EUC-JP as IPAdic's sources ship. The fourth column is the word cost,
  // and the cheaper reading wins: 本 read ホン at 5947 beats モト at 10657.
  std::istringstream in(ToEucJp(
      "本,1285,1285,5947,名詞,一般,*,*,*,*,本,ホン,ホン\n"
      "本,1285,1285,10657,名詞,一般,*,*,*,*,本,モト,モト\n"
      "本,1290,1290,3000,名詞,固有名詞,人名,姓,*,*,本,モト,モト\n"
      "上,1285,1285,5964,名詞,一般,*,*,*,*,上,ウエ,ウエ\n"
      "上,1293,1293,2000,名詞,固有名詞,地域,一般,*,*,上,カミ,カミ\n"
      "上,1285,1285,10328,名詞,一般,*,*,*,*,上,カミ,カミ\n"
      "入る,772,772,6166,動詞,自立,*,*,五段・ラ行,基本形,入る,ハイル,ハイル\n"
      "入る,772,772,10844,動詞,自立,*,*,五段・ラ行,基本形,入る,イル,イル\n"
      "入る,772,772,1000,動詞,自立,*,*,五段・ラ行,連体形,入る,イル,イル\n"
      "午,1285,1285,8231,名詞,一般,*,*,*,*,午,ウマ,ウマ\n"
      "午後,1314,1314,3533,名詞,副詞可能,*,*,*,*,午後,ゴゴ,ゴゴ\n"
      "山,1285,1285,9062,名詞,一般,*,*,*,*,山,ヤマ,ヤマ\n"
      "山道,1285,1285,5000,名詞,一般,*,*,*,*,山道,ヤマミチ,ヤマミチ\n"
      "明ける,619,619,7186,動詞,自立,*,*,一段,基本形,明ける,アケル,アケル\n"
      "未,1285,1285,4067,接頭詞,名詞接続,*,*,*,*,未,ミ,ミ\n"
      "a line of another form\n"
      "短い,1,2\n"));
  WordCosts costs;
  // Accepted rows are added to costs and counted in rowsRead.
  ReadIpadicCsv(in, costs);
  return costs;
}

// Gives the UTF-8 kana of the chosen entry for one written form, or "(none)" when none was chosen,
// so a missing choice shows up as a readable mismatch.
std::string ChosenReading(const ReadingChoice& choice, const std::u32string& written) {
  for (const ChosenEntry& c : choice.chosen)
    if (c.entry->written == written) return EncodeUtf8(c.entry->kana);
  return "(none)";
}

TEST(ReadingChoice, TheCheaperCommonReadingWinsInEitherLineOrder) {
  const std::vector<std::string> lines = {
      "本 [ほん] /(n) book/(P)/",          "本 [もと] /(n) origin/source/(P)/",
      "上 [うえ] /(n) above/up/(P)/",      "上 [かみ] /(n) upper reaches/(P)/",
      "入る [いる] /(v5r) to get in/(P)/", "入る [はいる] /(v5r) to enter/(P)/",
  };
  WordCosts costs = FixtureCosts();
  // Of the 17 rows, five are skipped: the surname row of 本, the place-name row of 上, the non-基本形
  // row of 入る, and the two rows without enough columns.
  EXPECT_EQ(costs.rowsRead, 12);  // names, a conjugated form and the malformed lines skipped
  // Both orders give the same choice, so cost, not EDICT order, decides. The skipped rows would
  // change the outcome: イル at 1000 would beat ハイル at 6166, and カミ at 2000 would beat ウエ at 5964.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "lines reversed" : "lines in order");
    std::vector<std::string> order = lines;
    if (reversed) std::reverse(order.begin(), order.end());
    std::vector<DictionaryEntry> entries = Edict(order);
    ReadingChoice choice = ChooseReadings(entries, costs, {});
    EXPECT_EQ(ChosenReading(choice, U"本"), "ほん");
    EXPECT_EQ(ChosenReading(choice, U"上"), "うえ");
    EXPECT_EQ(ChosenReading(choice, U"入る"), "はいる");
    // Each of the three forms has two readings, and one of each is set aside: 3.
    EXPECT_EQ(choice.otherReadings, 3);
    ASSERT_EQ(choice.forms.size(), 3u);
    for (const FormChoice& f : choice.forms) EXPECT_EQ(f.decidedBy, ReadingDecision::ipadicCost);
  }
}

TEST(ReadingChoice, AFormIpadicLacksKeepsTheSourceOrder) {
  // 日本 has no IPAdic row, so whichever EDICT line comes first must win; both orders are tried.
  for (const char* first : {"にほん", "にっぽん"}) {
    std::string second = std::string(first) == "にほん" ? "にっぽん" : "にほん";
    std::vector<DictionaryEntry> entries =
        Edict({"日本 [" + std::string(first) + "] /(n) Japan/(P)/", "日本 [" + second + "] /(n) Japan/(P)/"});
    ReadingChoice choice = ChooseReadings(entries, FixtureCosts(), {});
    EXPECT_EQ(ChosenReading(choice, U"日本"), first);
    ASSERT_EQ(choice.forms.size(), 1u);
    EXPECT_EQ(choice.forms[0].decidedBy, ReadingDecision::edictOrder);
  }
}

// Parses a corrections table held in a string.
std::vector<Correction> Corrections(const std::string& text) {
  std::istringstream in(text);
  return ReadCorrections(in);
}

// Corrections are tab-separated rows of written form, kana and meaning. The comment line and the
// empty line are skipped, which leaves 2 rows. An empty meaning, as in the 本 row, keeps the
// meaning composed from the entry.
TEST(Corrections, SetTheReadingAndTheMeaningAndMustMatchAnEntry) {
  std::vector<DictionaryEntry> entries =
      Edict({"明ける [あける] /(v1,vt) (1) to empty/to remove/(v1,vi) (2) to dawn/(P)/",
             "本 [ほん] /(n) book/(P)/", "本 [もと] /(n) origin/source/(P)/"});
  std::vector<Correction> table = Corrections(
      "# comment\n\n明ける\tあける\tto dawn, to grow light, to end\n本\tもと\t\n");
  ASSERT_EQ(table.size(), 2u);
  WordSelection s = SelectWords(entries, PlanGlyphs({U'明', U'本'}), 980, 0, FixtureCosts(), table);
  ASSERT_EQ(s.words.size(), 2u);
  EXPECT_EQ(s.words[0].meaning, "to dawn, to grow light, to end");
  // By cost alone ほん at 5947 would beat もと at 10657.
  EXPECT_EQ(s.words[1].reading, "moto");  // the correction outweighs the cost
  EXPECT_EQ(s.words[1].meaning, "origin, source");
  EXPECT_EQ(s.notCheapest, 0);  // a corrected reading is not counted

  std::vector<Correction> stale = Corrections("明ける\tあける\tto dawn\n本\tほん\tbook\n上\tうえ\tabove\n");
  try {
    SelectWords(entries, PlanGlyphs({U'明', U'本'}), 980, 0, FixtureCosts(), stale);
    ADD_FAILURE() << "an unmatched correction was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
  // Each is rejected while reading: a missing meaning field, a meaning with a note in parentheses,
  // two rows for one written form, an overlong meaning, and an empty written form.
  for (const char* bad : {"本\tほん\n", "本\tほん\tbook (volume)\n", "本\tほん\tbook\n本\tもと\torigin\n",
                          "本\tほん\ta meaning far too long to be stored\n", "\tほん\tbook\n"})
    EXPECT_THROW(Corrections(bad), std::runtime_error) << bad;
}

TEST(WordSelection, ARareOneKanjiWordGivesWayToItsCompounds) {
  std::vector<DictionaryEntry> entries = Edict({
      "午 [うま] /(n) the Horse (seventh sign of the Chinese zodiac)/(P)/",
      "午後 [ごご] /(n) afternoon/(P)/",
      "正午 [しょうご] /(n) noon/(P)/",
      "山道 [やまみち] /(n) mountain road/(P)/",
      "山 [やま] /(n) mountain/(P)/",
      "未 [み] /(pref) not yet/un-/(P)/",
      "未来 [みらい] /(n) future/(P)/",
  });
  // 山 costs more than 午, but its reading lives on in 山道: only 午 is rare.
  // An affix alone (未) does not lead its kanji's words, cheap as it is.
  WordSelection s =
      SelectWords(entries, PlanGlyphs({U'正', U'山', U'道', U'後', U'午', U'来', U'未'}), 980, 0, FixtureCosts());
  std::vector<std::string> readings;
  for (const WordCandidate& w : s.words) readings.push_back(w.reading);
  // 午 read うま is gone while its compounds gogo and shoogo stay, and the cheap affix mi comes only
  // after mirai.
  EXPECT_EQ(readings, (std::vector<std::string>{"yama", "yamamichi", "gogo", "shoogo", "mirai", "mi"}));
  EXPECT_EQ(s.leftOut[LeftOutReason::rareSingleKanji], 1);
}

TEST(Meaning, ASenseRepeatedButForCaseAndNotesIsWrittenOnce) {
  // Once notes are removed and case is ignored, "gold" and "Gold" are one sense, so the third
  // gloss is dropped.
  EXPECT_EQ(ComposeMeaning({"gold (Au)", "golden (color)", "Gold (medal, cup)"}).text, "gold, golden");
}

}  // namespace
