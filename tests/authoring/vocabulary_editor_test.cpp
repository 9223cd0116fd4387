// The vocabulary editor: choosing a word by number, showing it, and the new
// setting padded, cut and saved in place, or not saved.
#include <gtest/gtest.h>

#include "authoring/authoring_support.h"

namespace {

// Screens: 0 title, 1 main menu, 2 gate, 3 authoring menu, then one per key of
// the number entry and its Return; the next is the word or the message.
int AfterNumber(const std::string& entry) { return 5 + static_cast<int>(entry.size()); }

WordRecord WordOnDisk(const std::string& name, int n) {
  auto bytes = RecordOf(name + ".dct", wordRecordSize, n);
  WordRecordBytes record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return DecodeWordRecord(record);
}

std::vector<uint8_t> Bytes(const WordRecord& w) {
  auto b = EncodeWordRecord(w);
  return std::vector<uint8_t>(b.begin(), b.end());
}

class VocabularyEditorRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(VocabularyEditorRefuses, NumbersThatNameNoWord) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  auto before = ReadFileBytes(name + ".dct");
  const std::string& entry = GetParam();
  SessionResult r = RunSession(R"( 8\r3)" + entry + R"(\rxq9)", {name});
  EXPECT_EQ(r.exitCode, 0);
  auto rows = r.Rows(AfterNumber(entry));
  EXPECT_EQ(rows[7], "       This is not a number, or no word or expression with that number");
  EXPECT_EQ(rows[8], "       has been defined");
  EXPECT_EQ(rows[9], "       Press any key to return to the previous menu.");
  EXPECT_EQ(r.Count("tone 640"), 1);
  EXPECT_EQ(r.Rows(AfterNumber(entry) + 1)[10], "  9)   Quit");  // back in the authoring menu
  EXPECT_EQ(ReadFileBytes(name + ".dct"), before);
}

// The fixture has 20 words: 0 and 21 name none.
INSTANTIATE_TEST_SUITE_P(Entries, VocabularyEditorRefuses,
                         ::testing::Values("0", "21", "-7", "", "7a", "x", "$"));

TEST(VocabularyEditor, NumberFormsChooseTheWordAndTheHeaderRepeatsTheEntry) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  for (std::string entry : {"7", " 7", "007", "$7", "20"}) {
    SessionResult r = RunSession(R"( 8\r3)" + entry + R"(\rqq9)", {name});
    EXPECT_EQ(r.exitCode, 0) << entry;
    std::string n = entry == "20" ? "20" : "7";
    auto rows = r.Rows(AfterNumber(entry));
    EXPECT_EQ(rows[1], "  The present settings for word number  " + entry + "  is as follows:");
    EXPECT_EQ(rows[3], "       codes for Japanese symbols:     " + n);
    EXPECT_EQ(rows[5], "       reading in roomaji:             word" + n);
    EXPECT_EQ(rows[7], "       English translation:            meaning " + n);
    EXPECT_EQ(rows[10], "  Type  c  to change these settings, or  q  to quit and return to the");
    EXPECT_EQ(rows[11], "  previous menu.");
    EXPECT_EQ(r.Count("tone 640"), 0) << entry;
  }
}

TEST(VocabularyEditor, ShowsEachCodeAtItsColumn) {
  FixtureDataSet set = AuthoringSet();
  set.words[6].codes = {"ka", "ra", "tt", "KA", "1", "22", "333", "n"};
  std::string name = WriteDataSet(set, MakeTempDirectory());
  SessionResult r = RunSession(R"( 8\r37\rqq9)", {name});
  EXPECT_EQ(r.Rows(6)[3], "       codes for Japanese symbols:     ka  ra  tt  KA  1   22  333 n");
}

TEST(VocabularyEditor, NewSettingIsPaddedCutSavedAndShownInTheSameRun) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  auto before = ReadFileBytes(name + ".dct");
  std::string meaning = "from; since; because of; out of!";  // 32 characters
  ASSERT_EQ(meaning.size(), 32u);
  // 'x' at the word and 'X' at the save question are refused with a beep.
  std::string keys = R"( 8\r37\rxcka\rra\r\r\r\r\r\r\rkara\r)" + meaning + R"(\rXs)" + R"(37\rqq9)";
  SessionResult r = RunSession(keys, {name});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.Count("tone 640"), 2);
  int question = ScreenWithRow(r, 23, "  Type  s  to save the new settings, or  q  to quit and return to the");
  ASSERT_GE(question, 0);
  auto rows = r.Rows(question);
  EXPECT_EQ(rows[13], "  Enter a new setting, finishing each entry with Return.");
  EXPECT_EQ(rows[15], "       codes for Japanese symbols:     ka  ra  _   _   _   _   _   _");
  EXPECT_EQ(rows[17], "       reading in roomaji:             kara");
  EXPECT_EQ(rows[19], "       English translation:            " + meaning);
  EXPECT_EQ(rows[23], "  previous menu without saving.");

  WordRecord stored = WordOnDisk(name, 7);
  EXPECT_EQ(stored.codes[0].Text(), "ka ");
  EXPECT_EQ(stored.codes[1].Text(), "ra ");
  for (size_t i = 2; i < 8; ++i) EXPECT_EQ(stored.codes[i].Text(), "   ");
  EXPECT_EQ(stored.reading.Text(), "kara" + std::string(16, ' '));
  EXPECT_EQ(stored.meaning.Text(), meaning.substr(0, 30) + "\r\n");
  // Only record 7 changed.
  auto after = ReadFileBytes(name + ".dct");
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (i / wordRecordSize != 7) {
      ASSERT_EQ(after[i], before[i]) << i;
    }
  }
  // The editor entered again in the same run reads the new word (the
  // question's own screen still shows the old one above it).
  int shownAgain = ScreenWithRow(r, 2, "  The present settings for word number  7  is as follows:", question + 2);
  ASSERT_GT(shownAgain, question);
  auto again = r.Rows(shownAgain);
  EXPECT_EQ(again[3], "       codes for Japanese symbols:     ka  ra");
  EXPECT_EQ(again[7], "       English translation:            " + meaning.substr(0, 30));
}

TEST(VocabularyEditor, ReturnAtEveryEntryThenSaveMakesAnEmptyEntry) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  SessionResult r = RunSession(R"( 8\r37\rc\r\r\r\r\r\r\r\r\r\rsq9)", {name});
  EXPECT_EQ(r.exitCode, 0);
  auto bytes = RecordOf(name + ".dct", wordRecordSize, 7);
  EXPECT_EQ(bytes, Bytes(MakeWordRecord({}, "", "")));
  WordRecord stored = WordOnDisk(name, 7);
  EXPECT_EQ(stored.reading.Text(), std::string(20, ' '));
  EXPECT_EQ(stored.meaning.Text(), std::string(30, ' ') + "\r\n");
  // A free slot, which the drills' choice of a word passes over.
  EXPECT_TRUE(IsEmptyEntry(stored));
}

TEST(VocabularyEditor, QuitAtEitherQuestionWritesNothing) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  auto before = ReadFileBytes(name + ".dct");
  for (std::string keys : {R"( 8\r37\rqq9)", R"( 8\r37\rcka\r\r\r\r\r\r\r\rka\rmeaning\rqq9)"}) {
    SessionResult r = RunSession(keys, {name});
    EXPECT_EQ(r.exitCode, 0) << keys;
    EXPECT_EQ(ReadFileBytes(name + ".dct"), before) << keys;
  }
}

}  // namespace
