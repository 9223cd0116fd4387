// A data set from a learner's own list of words: each kind of bad line
// reported by its number, nothing written on an error, and a chapter's list
// made into a data set that the program opens and drills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "corrections.h"
#include "dictionary_reader.h"
#include "font_reader.h"
#include "kana_chart.h"
#include "unicode_text.h"
#include "word_costs.h"
#include "word_list.h"
#include "support/data_set_check.h"
#include "support/fixture.h"
#include "support/process.h"
#include "support/session.h"
#include "tools/euc_jp_fixture.h"

namespace {

const char* const edictLines[] = {
    "駅 [えき] /(n) (1) railway station/train station/(P)/",
    "電車 [でんしゃ] /(n) train/electric train/(P)/",
    "乗る [のる] /(v5r,vi) (1) to get on/to ride/(P)/",
    "何時 [いつ] /(pn) when/how soon/(P)/",
    "何時 [なんじ] /(n) what time/(P)/",
    "クラブ /(n) (1) nightclub/(n) (2) golf club/(P)/",
    "倶楽部 [クラブ] /(ateji) (n) (uk) club/fraternity/(P)/",
    "一つ [ひとつ] /(num) (1) one/(n) (2) for one thing/(P)/",
    "一 [いち] /(num) one/(P)/",
    "辞書 [じしょ] /(n) dictionary/lexicon/",
    "長い [ながい] /(adj-i) (1) a first gloss far too long to be stored/(P)/",
    "思う [おもう] /(v5u,vt) to think/(P)/",
};

// Every kana of the glyph file and these characters, each a full square.
std::string FontHex(const std::u32string& extra) {
  std::u32string all = extra;
  for (char32_t offset : {char32_t{0}, char32_t{0x60}}) {
    for (const KanaSyllable& k : KanaChart()) all += k.hiragana + offset;
    for (const KanaSyllable& k : SmallKana()) all += k.hiragana + offset;
  }
  all += longVowelBar;
  std::string hex;
  for (char32_t c : all) {
    char code[16];
    std::snprintf(code, sizeof code, "%04X:", static_cast<unsigned>(c));
    hex += code + std::string(64, 'F') + "\n";
  }
  return hex;
}

const std::u32string fontKanji = U"駅電車切符乗何時一辞書長未知語本犬猫鳥魚思倶楽部";

Font FixtureFont() {
  std::istringstream in(FontHex(fontKanji));
  return ReadHexFont(in);
}

std::vector<DictionaryEntry> FixtureEdict(const std::set<std::u32string>& forms) {
  std::string text;
  for (const char* l : edictLines) text += std::string(l) + "\n";
  std::istringstream in(ToEucJp(text));
  return ReadEdictFor(in, forms);
}

WordCosts FixtureCosts() {
  std::istringstream in(ToEucJp("何時,1285,1285,6540,名詞,一般,*,*,*,*,何時,イツ,イツ\n"
                                "何時,1285,1285,9000,名詞,一般,*,*,*,*,何時,ナンジ,ナンジ\n"));
  WordCosts costs;
  ReadIpadicCsv(in, costs);
  return costs;
}

WordList Build(const std::string& text, int mostWords = 980, const std::vector<Correction>& corrections = {}) {
  std::istringstream in(text);
  std::vector<ListMessage> messages;
  std::vector<ListLine> lines = ReadListLines(in, messages);
  std::set<std::u32string> forms;
  for (const ListLine& l : lines) forms.insert(l.written);
  WordList list = BuildWordList(lines, FixtureEdict(forms), FixtureFont(), FixtureCosts(), corrections, mostWords);
  for (ListMessage& m : messages) list.messages.insert(list.messages.begin(), m);
  return list;
}

// The first message of this kind on the line, or "(none)".
std::string MessageOn(const WordList& list, int line, ListMessage::Kind kind) {
  for (const ListMessage& m : list.messages)
    if (m.line == line && m.kind == kind) return m.text;
  return "(none)";
}

TEST(WordList, EachBadLineIsReportedByItsNumberAndReason) {
  const std::string list =
      "# Chapter 3: at the station\n"                 // 1
      "\n"                                             // 2
      "駅\n"                                           // 3
      "電車\tでんしゃ\n"                               // 4
      "切符\tきっぷ\tticket\n"                         // 5
      "乗る\n"                                         // 6
      "何時\n"                                         // 7  two readings: the cheaper
      "クラブ\n"                                       // 8  the kanji entry's kana
      "一つ\n"                                         // 9
      "一\n"                                           // 10
      "辞書\n"                                         // 11 not marked common
      "長い\n"                                         // 12 EDICT's meaning cut
      "未知語\n"                                       // 13 unknown to EDICT
      "😀\tえがお\tsmile\n"                            // 14 no glyph
      "本\tほn\tbook\n"                                // 15 reading not kana
      "本\thon\tbook\n"                                // 16 reading not kana
      "駅\tえき\tstation\n"                            // 17 given twice
      "a\tb\tc\td\n"                                   // 18 four fields
      "\tほん\tbook\n"                                 // 19 no written word
      "長辞書未知語本駅電車\tながい\tlong word\n"      // 20 ten glyphs
      "っあ\tっあ\tsmall tsu\n"                         // 21 no romaji
      "とおり\tとおり\troad\n"                         // 22 does not convert back
      "しつしつしつしつ\tしつしつしつしつ\tx\n"            // 23 romaji too long
      "犬\tいぬ\tdog\n"                                // 24
      "猫\tねこ\tdog\n"                                // 25 meaning of line 24
      "鳥\tとり\tcaf\xC3\xA9\n"                        // 26 not plain text
      "魚\tさかな\tfish, an animal living in water\n"  // 27 cut with a warning
      "思う\n"                                         // 28 a verb's final u
      "   \n"                                          // 29 blank
      "本\tほん\tbook\n";                              // 30 the first good 本
  WordList w = Build(list);
  const std::vector<std::pair<int, std::string>> errors = {
      {13, "not in EDICT: give its reading"},    {14, "has no glyph in the font"},
      {15, "is not kana"},                       {16, "is not kana"},
      {17, "is on line 3 already"},              {18, "more than three fields"},
      {19, "no written word"},                   {20, "more than 8 glyphs"},
      {21, "has no romaji"},                     {22, "do not turn toori back"},
      {23, "longer than 20 letters"},            {25, "is line 24's as well"},
      {26, "not plain text"},
  };
  int errorCount = 0;
  for (const ListMessage& m : w.messages) errorCount += m.kind == ListMessage::error ? 1 : 0;
  EXPECT_EQ(errorCount, static_cast<int>(errors.size()));
  for (const auto& [line, text] : errors)
    EXPECT_NE(MessageOn(w, line, ListMessage::error).find(text), std::string::npos)
        << "line " << line << ": " << MessageOn(w, line, ListMessage::error);
  for (int good : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 24, 27, 28, 30})
    EXPECT_EQ(MessageOn(w, good, ListMessage::error), "(none)") << "line " << good;
  EXPECT_NE(MessageOn(w, 7, ListMessage::note).find("いつ (IPAdic cost 6540), not なんじ (IPAdic cost 9000)"),
            std::string::npos);
  EXPECT_NE(MessageOn(w, 11, ListMessage::note).find("not mark"), std::string::npos);
  EXPECT_NE(MessageOn(w, 12, ListMessage::warning).find("cut to 30"), std::string::npos);
  EXPECT_NE(MessageOn(w, 27, ListMessage::warning).find("\"fish\""), std::string::npos);

  std::map<std::string, std::pair<std::string, std::string>> words;  // written: reading, meaning
  for (const WordCandidate& c : w.words) words[EncodeUtf8(c.written)] = {c.reading, c.meaning};
  EXPECT_EQ(words["駅"], (std::pair<std::string, std::string>{"eki", "railway station, train station"}));
  EXPECT_EQ(words["電車"].second, "train, electric train");
  EXPECT_EQ(words["切符"].second, "ticket");
  EXPECT_EQ(words["何時"].first, "itsu");
  EXPECT_EQ(words["クラブ"].second, "club, fraternity");
  EXPECT_EQ(words["一つ"].second, "one  (counting things)");
  EXPECT_EQ(words["一"].second, "one");
  EXPECT_EQ(words["思う"].first, "omou");
  EXPECT_EQ(words["本"].first, "hon");
}

TEST(WordList, MoreWordsOrKanjiThanTheFilesHoldAreErrors) {
  WordList w = Build("駅\n電車\n乗る\n", 2);
  EXPECT_NE(MessageOn(w, 3, ListMessage::error).find("more words than the dictionary holds (2)"), std::string::npos);
  EXPECT_EQ(w.words.size(), 2u);

  // 771 kanji, one a line, where the glyph file holds 770 besides the kana.
  std::u32string kanji;
  std::string list;
  for (char32_t k = 0x4E00; k < 0x4E00 + 771; ++k) {
    kanji += k;
    list += EncodeUtf8(std::u32string(1, k)) + "\tあ\tw" + std::to_string(k) + "\n";
  }
  std::istringstream in(list);
  std::vector<ListMessage> messages;
  std::vector<ListLine> lines = ReadListLines(in, messages);
  std::istringstream hex(FontHex(kanji));
  WordList big = BuildWordList(lines, {}, ReadHexFont(hex), {}, {}, 980);
  ASSERT_EQ(big.errors, 1);
  EXPECT_EQ(big.messages.back().line, 771);
  EXPECT_NE(big.messages.back().text.find("more than the glyph file holds (770"), std::string::npos);
}

// A correction sets the reading and meaning of a word it names; one naming
// a word the list lacks, or no word at all, changes nothing and fails nothing.
TEST(WordList, TheCorrectionsTableAppliesOnlyToTheWordsItNames) {
  std::istringstream table("何時\tなんじ\twhat time\n明ける\tあける\tto dawn\n未知語\tみちご\tunknown word\n");
  std::vector<Correction> corrections = ReadCorrections(table);
  WordList w = Build("何時\n駅\n", 980, corrections);
  EXPECT_EQ(w.errors, 0);
  ASSERT_EQ(w.words.size(), 2u);
  EXPECT_EQ(w.words[0].reading, "nanji");
  EXPECT_EQ(w.words[0].meaning, "what time");
  EXPECT_EQ(w.words[1].meaning, "railway station, train station");
  EXPECT_NE(MessageOn(w, 1, ListMessage::note).find("from the corrections table"), std::string::npos);
}

// The program itself, on files: a list with an error leaves the data set as
// it was; a chapter's list becomes a data set that the program drills.
TEST(WordList, AChapterBecomesADataSetTheProgramDrills) {
  const std::string dir = MakeTempDirectory();
  {
    std::ofstream(dir + "/font.hex") << FontHex(fontKanji);
    std::string text;
    for (const char* l : edictLines) text += std::string(l) + "\n";
    std::ofstream(dir + "/edict", std::ios::binary) << ToEucJp(text);
    std::ofstream(dir + "/bad.txt") << "駅\n未知語\n";
    std::ofstream(dir + "/chapter.txt") << "# Lesson 3: at the station\n"
                                           "駅\n電車\n切符\tきっぷ\tticket\n乗る\n何時\n"
                                           "一つ\n一\n本\tほん\tbook\nクラブ\t\t\n犬\tいぬ\tdog\n";
  }
  auto mkdata = [&](const std::string& list, const std::string& output) {
    return RunCommand(ShellQuote(TANGOCHO_MKDATA_PROGRAM) + " --words " + ShellQuote(dir + "/" + list) +
                      " --output " + ShellQuote(dir + "/" + output) + " --font " + ShellQuote(dir + "/font.hex") +
                      " --edict " + ShellQuote(dir + "/edict") + " --ipadic none >" + ShellQuote(dir + "/out.log") +
                      " 2>&1");
  };
  ASSERT_EQ(mkdata("chapter.txt", "lesson3"), 0) << ReadTextFile(dir + "/out.log");
  // The glyph file: the kana, then exactly the kanji the words use, in order of first use.
  WordList chapter = Build(ReadTextFile(dir + "/chapter.txt"));
  EXPECT_EQ(chapter.errors, 0);
  EXPECT_EQ(EncodeUtf8(std::u32string(chapter.kanji.begin(), chapter.kanji.end())), "駅電車切符乗何時一本犬");
  EXPECT_EQ(chapter.glyphs.kanjiCount, 11);
  const std::string set = dir + "/lesson3";
  DataSetFiles made = ReadDataSetFiles(set);
  EXPECT_EQ(made.dct.size(), static_cast<size_t>(wordRecordSize) * 21);  // record 0 and one page
  EXPECT_EQ(made.sym.size(), static_cast<size_t>(glyphRecordSize) * (152 + 11));  // 駅電車切符乗何時一本犬

  // An error writes nothing: not over a set that is there, and no file beside it.
  ASSERT_EQ(mkdata("bad.txt", "lesson3"), 1);
  EXPECT_NE(ReadTextFile(dir + "/out.log").find("bad.txt:2: error: 未知語 is not in EDICT"), std::string::npos)
      << ReadTextFile(dir + "/out.log");
  DataSetFiles after = ReadDataSetFiles(set);
  EXPECT_TRUE(after.dct == made.dct && after.sym == made.sym && after.cfg == made.cfg);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_NE(e.path().extension(), ".new") << e.path();

  SessionOptions options;
  options.now = "2026-03-02T10:00";
  SessionResult r = RunSession(" 1abc\\rq 2abc\\rq 3abc\\rq 4r91    abc\\rq 9n", {set}, options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.Count("mode graphics"), 4);
  for (const std::string& fault : CheckDataSet(set, made)) ADD_FAILURE() << fault;
}

}  // namespace
