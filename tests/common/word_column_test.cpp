// The look-up's column of readings or meanings: a search over it finds, in
// either direction, the same word as a search of each stored field would,
// also where a field is shorter than its room (bytes after its length do not
// count), its length byte is above its capacity, or a phrase runs on from
// one word into the next; and it follows the dictionary file when a word is
// written there.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "browse/browse_helpers.h"
#include "common/program_state.h"
#include "common/word_column.h"
#include "platform/files.h"
#include "support/fixture.h"
#include "support/session.h"

namespace {

constexpr int wordCount = 45;

// Word records of letters from a small alphabet, so that phrases start and
// end in many places, with random length bytes (some above the capacity)
// and the bytes after the length filled too.
std::vector<WordRecordBytes> RandomRecords() {
  std::mt19937 random(7);
  const std::string alphabet = "akn ";
  std::vector<WordRecordBytes> records(wordCount + 1);
  for (int n = 1; n <= wordCount; ++n) {
    WordRecordBytes& r = records[static_cast<size_t>(n)];
    for (size_t i = 0; i < 32; ++i) r[i] = (i % 4 == 0) ? 3 : 'x';
    r[32] = static_cast<uint8_t>(random() % 23);  // reading: 20 places
    for (size_t i = 33; i < 53; ++i) r[i] = static_cast<uint8_t>(alphabet[random() % alphabet.size()]);
    r[53] = static_cast<uint8_t>(random() % 36);  // meaning: 32 places
    for (size_t i = 54; i < 86; ++i) r[i] = static_cast<uint8_t>(alphabet[random() % alphabet.size()]);
  }
  // Word 1 has empty fields; word 2 holds "zz" in its reading's last places
  // but not within its length.
  records[1][32] = records[1][53] = 0;
  records[2][32] = 18;
  records[2][51] = records[2][52] = 'z';
  return records;
}

// Loads a data set whose dictionary holds these records.
std::string LoadRecords(const std::vector<WordRecordBytes>& records) {
  FixtureDataSet set;
  set.glyphs = StandardGlyphs(1);
  for (int n = 1; n <= wordCount; ++n) set.words.push_back(NumberedWord(n));
  set.padToWholePages = false;
  std::string name = WriteDataSet(set, MakeTempDirectory());
  std::vector<uint8_t> file = ReadFileBytes(name + ".dct");
  for (int n = 1; n <= wordCount; ++n)
    std::copy(records[static_cast<size_t>(n)].begin(), records[static_cast<size_t>(n)].end(),
              file.begin() + n * wordRecordSize);
  WriteFileBytes(name + ".dct", file);
  programState.dataSetName = name;
  LoadDataSet();
  return name;
}

// The search as the look-up once did it: each stored field in turn.
int FindByField(const std::vector<WordRecordBytes>& records, WordField field, std::string_view phrase, int from,
                int to) {
  int step = from <= to ? 1 : -1;
  for (int n = from;; n += step) {
    const WordRecordBytes& r = records[static_cast<size_t>(n)];
    std::string_view text = field == WordField::reading ? StoredReading(r) : StoredMeaning(r);
    if (!text.empty() && text.find(phrase) != std::string_view::npos) return n;
    if (n == to) return 0;
  }
}

TEST(WordColumn, FindsWhatASearchOfEachStoredFieldFinds) {
  ScopedHeadless headless("");
  std::vector<WordRecordBytes> records = RandomRecords();
  LoadRecords(records);
  const std::vector<std::string> phrases = {
      "",    "a",     "n",      " ",    "ak",   "ka",   "a a",  "kk",  "nak", "akan", "k  a", "zz", "z",
      "kan", "aaaa",  "A",      "anna", "kana", "n n n", std::string(20, 'a'),
      std::string(records[3].begin() + 33, records[3].begin() + 53),  // a whole reading's room
      std::string(records[4].begin() + 54, records[4].begin() + 86),  // a whole meaning's room
      std::string(33, 'a')};
  int found = 0;
  for (bool narrow : {false, true}) {
    SetNarrowColumnSearch(narrow);
    for (WordField field : {WordField::reading, WordField::meaning}) {
      const WordColumn& column = DictionaryColumn(field);
      ASSERT_EQ(column.words, wordCount);
      for (const std::string& phrase : phrases)
        for (int from = 1; from <= wordCount; ++from)
          for (int to = 1; to <= wordCount; ++to) {
            int expected = FindByField(records, field, phrase, from, to);
            ASSERT_EQ(FindInColumn(column, phrase, from, to), expected)
                << (field == WordField::reading ? "reading" : "meaning") << " \"" << phrase << "\" from " << from
                << " to " << to << (narrow ? ", 16 bytes at a time" : "");
            found += expected != 0;
          }
    }
  }
  SetNarrowColumnSearch(false);
  EXPECT_GT(found, 0);
}

// A word written to the dictionary file without the vocabulary editor's
// notice still reaches the column: the column is made again.
TEST(WordColumn, FollowsAWordWrittenToTheFile) {
  ScopedHeadless headless("");
  std::vector<WordRecordBytes> records = RandomRecords();
  LoadRecords(records);
  ASSERT_EQ(FindInColumn(DictionaryColumn(WordField::meaning), "zebra", 1, wordCount), 0);
  WordRecordBytes zebra = EncodeWordRecord(MakeWordRecord({}, "shimauma", "zebra"));
  SeekRecord(programState.dictionaryFile, 30);
  WriteRecord(programState.dictionaryFile, zebra);
  EXPECT_EQ(FindInColumn(DictionaryColumn(WordField::meaning), "zebra", 1, wordCount), 30);
  EXPECT_EQ(FindInColumn(DictionaryColumn(WordField::meaning), "zebra", wordCount, 1), 30);
}

}  // namespace
