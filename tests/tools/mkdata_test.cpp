// The data-set builder on tiny sources made here from a few readable lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dataset_writer.h"
#include "dictionary_reader.h"
#include "font_reader.h"
#include "glyph_set.h"
#include "kanji_selection.h"
#include "meaning.h"
#include "romanizer.h"
#include "unicode_text.h"
#include "word_selection.h"
#include "tools/euc_jp_fixture.h"

namespace {


// Joins the lines, ending each with a newline, the last included.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Rows of a test glyph: the top-left dot, the dot at column 2 of row 2, and
// the bottom-right dot, so that any mix-up of rows, columns or bit order shows.
const std::string cornerRows = "8000" "4000" "0000" "0000" "0000" "0000" "0000" "0000"
                               "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0001";
const std::string cornerHex = "8000" "4000" "0000" "0000" "0000" "0000" "0000" "0000"
                              "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0001";

TEST(FontReader, HexGlyphBecomesColumnsWithTheTopDotFirst) {
  // The third line has no colon and is skipped, which leaves two glyphs.
  std::istringstream in(Lines({"3042:" + cornerRows, "0041:80000000000000000000000000000000", "bad line"}));
  Font font = ReadHexFont(in);
  ASSERT_EQ(font.size(), 2u);
  GlyphBitmap bitmap = ToGlyphBitmap(font.at(U'あ'));
  // At takes column then row, counting from 1.
  EXPECT_TRUE(bitmap.At(1, 1));
  EXPECT_TRUE(bitmap.At(2, 2));
  EXPECT_TRUE(bitmap.At(16, 16));
  EXPECT_FALSE(bitmap.At(1, 16));
  EXPECT_FALSE(bitmap.At(16, 1));
  // Column 1 holds only row 1 (8000), column 2 only row 2 (4000), column 16 only row 16 (0001).
  EXPECT_EQ(EncodeGlyphHex(bitmap), "8000" "4000" + std::string(52, '0') + "0001\r\n");
  // A half-width glyph stands in the middle columns: its leftmost dot is column 5.
  GlyphBitmap half = ToGlyphBitmap(font.at(U'A'));
  // The half-width row data has 32 hex digits, two per row for 16 rows. Column 5's digits start at
  // offset (5 − 1) × 4 = 16, and 8000 means only row 1 is set.
  EXPECT_TRUE(half.At(5, 1));
  EXPECT_EQ(EncodeGlyphHex(half).substr(16, 4), "8000");
}

TEST(FontReader, BdfGlyphIsPlacedByItsBoxInTheFontCell) {
  std::istringstream in(Lines({
      "STARTFONT 2.1", "FONTBOUNDINGBOX 16 16 0 -2", "CHARS 2",
      "STARTCHAR full", "ENCODING 12354", "BBX 16 16 0 -2", "BITMAP",
      "8000", "4000", "0000", "0000", "0000", "0000", "0000", "0000",
      "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0001", "ENDCHAR",
      // A 2 x 2 box whose lower-left corner is 3 right of and 10 above the
      // origin: its rows are cell rows 3 and 4, its columns 4 and 5.
      "STARTCHAR small", "ENCODING 12356", "BBX 2 2 3 10", "BITMAP", "C0", "40", "ENDCHAR",
      "ENDFONT"}));
  Font font = ReadBdfFont(in);
  // Its box matches the font bounding box, so the glyph fills the cell and encodes as the hex
  // glyph did.
  EXPECT_EQ(EncodeGlyphHex(ToGlyphBitmap(font.at(U'あ'))).substr(0, 64), std::string("8000") + "4000" + std::string(52, '0') + "0001");
  // C0 sets both dots of the box's top row and 40 only the right dot of its lower row. The cell
  // spans y = −2 to 13, so the box's top line y = 11 is row 13 − 11 + 1 = 3.
  GlyphBitmap small = ToGlyphBitmap(font.at(U'い'));
  int dots = 0;
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 16; ++r) dots += small.At(c, r) ? 1 : 0;
  EXPECT_EQ(dots, 3);
  EXPECT_TRUE(small.At(4, 3));
  EXPECT_TRUE(small.At(5, 3));
  EXPECT_TRUE(small.At(5, 4));
}

TEST(KanjiSelection, NumbersByGradeThenFrequencyWithUnrankedLast) {
  std::istringstream in(ToEucJp(Lines({
      "# KANJIDIC fixture",
      "語 386C U8a9e B149 G2 S14 F301 ゴ かた.る {word}",
      "本 4B5C U672c B75 G1 S5 F10 ホン もと {book}",
      "鬱 355D U9b31 B192 S29 F2029 ウツ {gloomy}",
      "話 4F43 U8a71 B149 G2 S13 F134 ワ はな.す {talk}",
      "丁 437A U4e01 B1 G3 S2 F1312 チョウ {street}",
      "日 467C U65e5 B72 G1 S4 F1 ニチ ひ {day}",
      "町 442E U753a B102 G1 S7 チョウ まち {town}",
  })));
  std::vector<KanjiInfo> kanji = ReadKanjidic(in);
  ASSERT_EQ(kanji.size(), 7u);
  // The # line is not an entry, so the first entry is 語.
  EXPECT_EQ(kanji[0].grade, 2);
  EXPECT_EQ(kanji[0].frequency, 301);
  // Within a grade, kanji are ordered by rising F rank, with no F last: 日 F1, 本 F10, then unranked
  // 町, then 話 F134 and 語 F301. 鬱, with no grade, and 丁, grade 3, are outside {1, 2}.
  EXPECT_EQ(SelectKanjiByGrade(kanji, {1, 2}), (std::vector<char32_t>{U'日', U'本', U'町', U'話', U'語'}));
  // The later sets of the course: by frequency alone, across their grades.
  EXPECT_EQ(SelectKanjiByFrequency(kanji, {1, 2}), (std::vector<char32_t>{U'日', U'本', U'話', U'語', U'町'}));
}

// Found by fuzzing: a field number too long for an int overflowed.
TEST(KanjiSelection, OverlongFieldNumbersCountAsAbsent) {
  std::istringstream in(ToEucJp(Lines({"語 386C U8a9e G22222222222 F99999999999999 ゴ {word}"})));
  std::vector<KanjiInfo> kanji = ReadKanjidic(in);
  ASSERT_EQ(kanji.size(), 1u);
  // Values too large for an int read as 0, the same as a kanji with no grade or frequency.
  EXPECT_EQ(kanji[0].grade, 0);
  EXPECT_EQ(kanji[0].frequency, 0);
}

TEST(KanjiSelection, AListGivesItsKanjiInOrderEachOnce) {
  // Spaces and newlines are skipped, and the repeated 本 keeps only its first place.
  std::istringstream in("日 本\n語本\n");
  EXPECT_EQ(ReadKanjiList(in), (std::vector<char32_t>{U'日', U'本', U'語'}));
}

TEST(GlyphPlan, KanaAtTheirChartPlacesAndTheLastRecordIsTheHighestKanji) {
  GlyphSet set = PlanGlyphs({U'日', U'本', U'語'});
  const std::vector<std::pair<size_t, std::string>> places = {
      {0, "   "},   {1, "a  "},   {6, "ka "},   {12, "shi"},  {17, "chi"},  {18, "tsu"},  {28, "fu "},
      {36, "ga "},  {42, "ji "},  {43, "zu "},  {47, "dji"},  {48, "dzu"},  {51, "ba "},  {60, "po "},
      {61, "ya "},  {63, "yo "},  {64, "ra "},  {69, "wa "},  {70, "wo "},  {71, "n  "},  {72, "xa "},
      {73, "xu "},  {74, "xo "},  {75, "tt "},  {76, "A  "},  {87, "SHI"},  {122, "DJI"}, {146, "N  "},
      {147, "XA "}, {150, "TT "}, {151, "~  "}, {152, "1  "}, {154, "3  "}};
  // 152 records of space, kana, marks and signs, then one record for each of the three kanji;
  // codes are padded to three characters.
  ASSERT_EQ(set.records.size(), 155u);
  for (const auto& [record, code] : places) EXPECT_EQ(set.records[record].code, code) << "record " << record;
  EXPECT_EQ(set.records[87].character, U'シ');
  // Kanji codes number the given list from 1, so 本, the second, is "2  ".
  EXPECT_EQ(set.codeOf.at(U'本'), "2  ");
  // The long-vowel bar shares record 151 and its code "~".
  EXPECT_EQ(set.codeOf.at(U'ー'), "~  ");
  EXPECT_EQ(set.kanjiCount, 3);
}

struct RomajiCase {
  std::u32string kana;
  const char* romaji;  // nullptr: no romaji
  // Passed to RomanizeKana; the same おもう gives "omou" as a verb and "omoo" otherwise.
  bool verb = false;
};

TEST(Romanizer, WritesTheProgramsRomaji) {
  const RomajiCase cases[] = {
      {U"がっこう", "gakkoo"},      {U"ざっし", "zasshi"},        {U"まっちゃ", "matcha"},
      {U"きって", "kitte"},         {U"きんえん", "kin'en"},      {U"ほんや", "hon'ya"},
      {U"でんわ", "den'wa"},        {U"しんぶん", "shimbun"},     {U"かんぱい", "kampai"},
      {U"さんま", "sanma"},         {U"おんな", "onna"},          {U"ほん", "hon"},
      {U"とうきょう", "tookyoo"},   {U"べんきょう", "benkyoo"},   {U"おおきい", "ookii"},
      {U"おもう", "omou", true},    {U"おもう", "omoo"},          {U"コーヒー", "koohii"},
      {U"ケーキ", "keeki"},         {U"ジャー", "jaa"},           {U"りょこう", "ryokoo"},
      {U"しゃしん", "shashin"},     {U"ちゅうい", "chuui"},       {U"きゃく", "kyaku"},
      {U"はなぢ", "hanaji"},        {U"つづく", "tsuzuku"},       {U"を", "o"},
      {U"あっ", nullptr},           {U"ヴァ", nullptr},           {U"ファン", nullptr},
      {U"ーあ", nullptr},           {U"んー", nullptr},           {U"あゃ", nullptr},
      {U"日本", nullptr},
  };
  for (const RomajiCase& c : cases) {
    SCOPED_TRACE(EncodeUtf8(c.kana));
    std::optional<std::string> romaji = RomanizeKana(c.kana, c.verb);
    // The streamed *romaji is evaluated only when the expectation fails, that is, when a value
    // exists.
    if (c.romaji == nullptr)
      EXPECT_FALSE(romaji.has_value()) << *romaji;
    else
      EXPECT_EQ(romaji.value_or("(none)"), c.romaji);
  }
}

// A reading passes only if turning it back into kana by the program's rules gives the entry's own
// kana again.
TEST(Romanizer, AReadingMustConvertBackToItsOwnKana) {
  EXPECT_TRUE(ReadingConvertsBack("koohii", U"コーヒー"));  // the bar compared as the vowel, o-row as u
  EXPECT_TRUE(ReadingConvertsBack("tookyoo", U"とうきょう"));
  EXPECT_TRUE(ReadingConvertsBack("ookii", U"おおきい"));
  EXPECT_TRUE(ReadingConvertsBack("den'wa", U"でんわ"));
  EXPECT_FALSE(ReadingConvertsBack("toori", U"とおり"));    // the rules write とうり
  EXPECT_FALSE(ReadingConvertsBack("tsuzuku", U"つづく"));  // and つずく
  EXPECT_FALSE(ReadingConvertsBack("hanaji", U"はなぢ"));
  EXPECT_FALSE(ReadingConvertsBack("denwa", U"でんわ"));    // stops at the n
}

TEST(EdictReader, SplitsSensesAndTakesTheirMarksOff) {
  // Leading parenthesised marks become the sense's marks, and sense numbers such as (1) are
  // dropped. (P) sets common and is not a sense.
  std::optional<DictionaryEntry> e =
      ParseEdictLine("勉強 [べんきょう] /(n,vs) (1) study/(n,vs) (2) diligence/working hard/(P)/");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->written, U"勉強");
  EXPECT_EQ(e->kana, U"べんきょう");
  EXPECT_TRUE(e->common);
  ASSERT_EQ(e->senses.size(), 2u);
  EXPECT_EQ(e->senses[0].marks, (std::vector<std::string>{"n", "vs"}));
  EXPECT_EQ(e->senses[0].glosses, (std::vector<std::string>{"study"}));
  EXPECT_EQ(e->senses[1].glosses, (std::vector<std::string>{"diligence", "working hard"}));
  // With no bracketed reading, the written form is the kana, and with no (P) the entry is not
  // common.
  std::optional<DictionaryEntry> kanaOnly = ParseEdictLine("ああ /(adv) like that/so/");
  ASSERT_TRUE(kanaOnly.has_value());
  EXPECT_EQ(kanaOnly->written, kanaOnly->kana);
  EXPECT_FALSE(kanaOnly->common);
  EXPECT_FALSE(ParseEdictLine("no glosses here").has_value());
}

TEST(Meaning, WholeGlossesWithoutNotesWhileTheyFit) {
  // A note is removed whole, nested parentheses included.
  EXPECT_EQ(ComposeMeaning({"dog (Canis (lupus) familiaris)"}).text, "dog");
  // Glosses are joined with ", " while the result fits; adding the third gloss would make it too
  // long, so it is dropped.
  EXPECT_EQ(ComposeMeaning({"to eat", "to drink", "to have a meal in company"}).text, "to eat, to drink");
  EXPECT_EQ(ComposeMeaning({"a first gloss far too long to fit"}).fault, MeaningFault::tooLong);
  // A gloss with bytes outside ASCII is refused as not plain text.
  EXPECT_EQ(ComposeMeaning({"caf\xC3\xA9"}).fault, MeaningFault::notPlainText);
  // A refused gloss after a good one is dropped instead of failing the whole meaning.
  EXPECT_EQ(ComposeMeaning({"coffee", "caf\xC3\xA9"}).text, "coffee");
}

// Kanji 1 日, 2 本, 3 語 and all kana; 雨 is not in the file.
GlyphSet FixtureGlyphs() { return PlanGlyphs({U'日', U'本', U'語'}); }

TEST(WordSelection, EachReasonForLeavingAWordOut) {
  struct Case {
    const char* line;
    std::optional<LeftOutReason> reason;  // nothing: the entry makes a word
  };
  const Case cases[] = {
      {"日本語 [にほんご] /(n) Japanese (language)/(P)/", std::nullopt},
      {"有難う [ありがとう] /(int) (uk) thank you/thanks/(P)/", std::nullopt},  // written in its kana
      {"ほげ /(n) (arch) something old/(P)/", LeftOutReason::unsuitable},
      {"雨 [あめ] /(n) rain/(P)/", LeftOutReason::glyphMissing},
      {"日本語日本語日本語 [にほんごにほんごにほんご] /(n) nine glyphs/(P)/", LeftOutReason::tooManyGlyphs},
      {"あっ /(int) ah/oh/(P)/", LeftOutReason::noRomaji},
      {"日 [しゅしゅしゅしゅしゅしゅしゅ] /(n) twenty-one letters/(P)/", LeftOutReason::readingTooLong},
      {"とおり /(n) road/street/(P)/", LeftOutReason::noConversionBack},
      {"本 [ほん] /(n) a first gloss far too long to fit/(P)/", LeftOutReason::meaningTooLong},
      {"本日 [ほんじつ] /(n) caf\xC3\xA9/(P)/", LeftOutReason::meaningNotPlain},
  };
  GlyphSet glyphs = FixtureGlyphs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<DictionaryEntry> entry = ParseEdictLine(c.line);
    ASSERT_TRUE(entry.has_value());
    Evaluation e = EvaluateEntry(*entry, glyphs);
    // An entry makes a word exactly when no reason is expected; the reason is checked only for
    // entries that are left out.
    EXPECT_EQ(e.word.has_value(), !c.reason.has_value());
    if (c.reason) {
      EXPECT_EQ(e.reason, *c.reason);
    }
  }
  Evaluation thanks = EvaluateEntry(*ParseEdictLine("有難う [ありがとう] /(int) (uk) thank you/thanks/(P)/"), glyphs);
  // Marked (uk), 有難う is written in its kana, so its first code is that of あ.
  EXPECT_EQ(thanks.word->codes[0], "a  ");
  // The う after an o-row kana is written as a second o: arigatoo.
  EXPECT_EQ(thanks.word->reading, "arigatoo");
  EXPECT_EQ(thanks.word->meaning, "thank you, thanks");
}

TEST(WordSelection, ReadsEdictAndOrdersByHighestKanjiThenCommonness) {
  std::istringstream in(ToEucJp(Lines({
      "　？？？ /EDICT fixture/",
      "語 [ご] /(n,suf) (1) language/(n) (2) word/(P)/",
      "日本語 [にほんご] /(n) Japanese (language)/(P)/",
      "本 [ほん] /(n) (1) book/(n) (2) main/(n) (3) this/(P)/",
      "日本 [にっぽん] /(n) Japan/(P)/",
      "日本 [にほん] /(n) Japan/(P)/",
      "日 [ひ] /(n) (1) day/(n) (2) sun/(P)/",
      "日 [にち] /(n) (abbr) Sunday/(P)/",
      "日日 [ひび] /(n) every day/",
      "コーヒー /(n) coffee/(P)/",
      "いい /(adj-ix) good/(P)/",
  })));
  WordSource source = ReadEdict(in);
  // 11 lines give 10 entries because the first, header line is not one; 9 remain after dropping
  // the one without (P).
  EXPECT_EQ(source.entriesRead, 10);
  EXPECT_EQ(source.entries.size(), 9u);  // 日日 is not common

  // Judging by the two calls here, the third argument caps the number of words and the fourth the
  // number of kana-only words.
  WordSelection all = SelectWords(source.entries, FixtureGlyphs(), 980, 1);
  std::vector<std::string> readings;
  for (const WordCandidate& w : all.words) readings.push_back(w.reading);
  // One kana word, the shorter; then by highest kanji: 日 (1), 本 and 日本 (2),
  // 語 and 日本語 (3), each kanji's own word first. Without word costs a
  // written form keeps its first reading in the source: にっぽん, not にほん.
  EXPECT_EQ(readings, (std::vector<std::string>{"ii", "hi", "hon", "nippon", "go", "nihongo"}));
  EXPECT_EQ(all.leftOut[LeftOutReason::readingNotChosen], 2);  // にほん, and 日 read にち
  EXPECT_EQ(all.leftOut[LeftOutReason::beyondMostWords], 1);   // koohii, the second kana word

  // With room for four words every kanji gets its first word before any gets a second.
  WordSelection four = SelectWords(source.entries, FixtureGlyphs(), 4, 1);
  readings.clear();
  for (const WordCandidate& w : four.words) readings.push_back(w.reading);
  // 日 hi, 本 hon and 語 go each take a first word before any kanji gets a second, so nippon, nihongo
  // and koohii are all cut: 3.
  EXPECT_EQ(readings, (std::vector<std::string>{"ii", "hi", "hon", "go"}));
  EXPECT_EQ(four.leftOut[LeftOutReason::beyondMostWords], 3);
}

TEST(DatasetWriter, DictionaryHoldsWholePagesAfterRecordZero) {
  // 45 words plus record 0 make 46 records, rounded up to whole 20-record pages: 1 + 3 × 20 = 61.
  // Records 46 to 60 are left empty.
  std::vector<WordCandidate> words(45);
  for (WordCandidate& w : words) {
    w.codes.fill("   ");
    w.codes[0] = "ka ";
    w.reading = "ka";
    w.meaning = "mosquito";
  }
  std::vector<WordRecord> records = MakeDictionaryRecords(words);
  ASSERT_EQ(records.size(), 61u);  // record 0 and 3 pages
  EXPECT_TRUE(IsEmptyEntry(records[0]));
  EXPECT_FALSE(IsEmptyEntry(records[45]));
  EXPECT_TRUE(IsEmptyEntry(records[46]));
  EXPECT_TRUE(IsEmptyEntry(records[60]));
  WordRecordBytes bytes = EncodeWordRecord(records[1]);
  EXPECT_EQ(bytes[32], 20);  // the reading padded to 20
  EXPECT_EQ(bytes[53], 32);  // the meaning padded to 30, then CR LF
  EXPECT_EQ(bytes[84], 13);
  EXPECT_EQ(bytes[85], 10);
  EXPECT_EQ(bytes[4], 3);  // code 2: three spaces
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[5]), 3), "   ");
}

TEST(DatasetWriter, ExplanationsArePagedAt22LinesWithCrLf) {
  // A form feed line starts a new page: the first page's two lines are padded with 20 empty CR LF
  // lines to make 22.
  std::string text = PageExplanations("one\ntwo\n\f\nthree\n");
  std::string firstPage = "one\r\ntwo\r\n";
  for (int i = 0; i < 20; ++i) firstPage += "\r\n";
  EXPECT_EQ(text, firstPage + "three\r\n");
  // A 79-character line is too long, so paging throws.
  EXPECT_THROW(PageExplanations(std::string(79, 'x') + "\n"), std::runtime_error);
  // Each @NAME@ is replaced with its value from the map.
  EXPECT_EQ(FillInFigures("@WORDS@ words on @PAGES@ pages", {{"WORDS", "980"}, {"PAGES", "49"}}),
            "980 words on 49 pages");
}

}  // namespace
