// Which word a drill asks, and the score report's percentage.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/program_state.h"
#include "control/startup.h"
#include "platform/platform.h"
#include "practice/drill_common.h"
#include "practice/drill_support.h"
#include "practice/problem_file.h"
#include "support/session.h"

namespace {

// Loads a data set the way start-up does, with the random generator seeded 1.
void Load(const FixtureDataSet& set) {
  programState.dataSetName = WriteDataSet(set, MakeTempDirectory());
  SetFreeMemoryOverride(1 << 20);
  LoadDataSet();
}

void UseProblemFile() {
  OpenProblemFile();
  programState.fromProblemFile = true;
}

TEST(ChooseDrillWord, OneProblemWordIsAlwaysAsked) {
  ScopedHeadless headless("");
  FixtureDataSet set;
  set.problems = {NumberedWord(7)};
  Load(set);
  UseProblemFile();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ChooseDrillWord(), 1);
    EXPECT_EQ(programState.currentWord.reading.Text(), PadText("word7", 20));
    programState.recentWords = {1, programState.recentWords[0], programState.recentWords[1]};
  }
}

TEST(ChooseDrillWord, ProblemFileAvoidsTheRecentWords) {
  ScopedHeadless headless("");
  FixtureDataSet set;
  for (int n = 1; n <= 4; ++n) set.problems.push_back(NumberedWord(n));
  Load(set);
  UseProblemFile();
  programState.recentWords = {3, 1, 2};
  EXPECT_EQ(ChooseDrillWord(), 4);
  EXPECT_EQ(programState.currentWord.reading.Text(), PadText("word4", 20));
}

// When every draw is refused, the 20th (problem file) or 30th (pages) is
// taken, and no further number is drawn.
TEST(ChooseDrillWord, TakesTheLastDrawAfter20Or30Tries) {
  ScopedHeadless headless("");
  FixtureDataSet set;
  for (int n = 1; n <= 20; ++n) set.words.push_back(NumberedWord(n));
  for (int n = 1; n <= 3; ++n) set.problems.push_back(NumberedWord(n));
  set.padToWholePages = false;
  Load(set);
  // Pages 2 and 3 hold fewer than four words: 21 and 22, then empty entries.
  std::vector<uint8_t> dct = ReadFileBytes(programState.dataSetName + ".dct");
  std::vector<uint8_t> emptyEntry(dct.begin(), dct.begin() + wordRecordSize);
  std::vector<uint8_t> word(dct.begin() + wordRecordSize, dct.begin() + 2 * wordRecordSize);
  for (int n = 21; n <= 60; ++n) {
    const std::vector<uint8_t>& record = n <= 22 ? word : emptyEntry;
    dct.insert(dct.end(), record.begin(), record.end());
  }
  WriteFileBytes(programState.dataSetName + ".dct", dct);

  struct Source {
    bool problemFile;
    int tries;
    int slots, first;
  };
  for (Source source : {Source{true, 20, 3, 1}, Source{false, 30, 40, 21}}) {
    SCOPED_TRACE(source.problemFile ? "problem file" : "pages");
    SeedRandomFromClock();
    std::vector<int> draws;
    for (int i = 0; i < source.tries; ++i) draws.push_back(RandomBelow(source.slots) + source.first);
    int nextDraw = RandomBelow(1000);

    SeedRandomFromClock();
    if (source.problemFile) {
      UseProblemFile();
      programState.recentWords = {1, 2, 3};
    } else {
      programState.fromProblemFile = false;
      programState.pageFrom = 2;
      programState.pageTo = 3;
      programState.recentWords = {22, 21, 0};
    }
    EXPECT_EQ(ChooseDrillWord(), draws.back());
    EXPECT_EQ(RandomBelow(1000), nextDraw);
    if (!source.problemFile) {
      int taken = draws.back();
      EXPECT_EQ(IsEmptyEntry(programState.currentWord), taken > 22);
    }
  }
}

// Questions in a row never repeat one of the last three words, never ask an
// empty entry while a word can be found, and use every slot of the range.
TEST(ChooseDrillWord, PagesAvoidRecentWordsAndEmptyEntries) {
  ScopedHeadless headless("");
  FixtureDataSet set;
  for (int n = 1; n <= 50; ++n) set.words.push_back(NumberedWord(n));
  Load(set);  // 60 records: words 51 to 60 are empty entries
  programState.pageFrom = 2;
  programState.pageTo = 3;
  std::vector<int> asked;
  for (int i = 0; i < 300; ++i) {
    int record = ChooseDrillWord();
    ASSERT_GE(record, 21);
    ASSERT_LE(record, 50);
    ASSERT_EQ(programState.currentWord.reading.Text(), PadText("word" + std::to_string(record), 20));
    for (int16_t recent : programState.recentWords) ASSERT_NE(record, recent) << "question " << i;
    programState.recentWords = {static_cast<int16_t>(record), programState.recentWords[0],
                                programState.recentWords[1]};
    asked.push_back(record);
  }
  EXPECT_EQ(*std::min_element(asked.begin(), asked.end()), 21);
  EXPECT_EQ(*std::max_element(asked.begin(), asked.end()), 50);
}

// recentWords is shared by all three drills: with four problem words, every
// window of four questions in a row asks four different words, across drills.
TEST(ChooseDrillWord, RecentWordsCarryOverFromDrillToDrill) {
  FixtureDataSet set = SameWordSet(Taberu(), 'n');
  for (int n = 1; n <= 4; ++n) set.problems.push_back(NumberedWord(n));
  std::string name = WriteDataSet(set, MakeTempDirectory());
  KeyScript k;
  k << " 439";
  std::vector<std::pair<char, size_t>> verdicts;
  for (char drill : {'1', '2', '3', '1'}) {
    k << std::string(1, drill);
    for (int q = 0; q < 2; ++q) {
      if (q > 0) k << "a";
      k << "-\r";
      verdicts.push_back({drill, k.Mark()});
    }
    k << "q ";
  }
  k << "9";
  SessionResult r = RunSession(k.text, {name});
  ASSERT_EQ(r.exitCode, 0);
  std::vector<std::string> words;
  for (auto [drill, index] : verdicts) {
    const VirtualScreen& s = r.screens[index];
    std::vector<std::string> shown = TextsAt(s, 106, drill == '3' ? 155 : 280);
    ASSERT_EQ(shown.size(), 1u);
    std::string text = shown[0];
    words.push_back(text.substr(0, text.find_last_not_of(' ') + 1).substr(text.find_first_of("0123456789")));
  }
  for (size_t i = 0; i + 3 < words.size(); ++i) {
    std::vector<std::string> window(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(i) + 4);
    std::sort(window.begin(), window.end());
    EXPECT_EQ(std::unique(window.begin(), window.end()), window.end()) << "from question " << i + 1;
  }
}

TEST(ShowReport, PercentageRoundsHalvesUp) {
  struct Case {
    int correct, attempted, percent;
  };
  for (Case c : {Case{1, 8, 13}, Case{2, 3, 67}, Case{1, 3, 33}, Case{1, 40, 3}, Case{3, 8, 38}, Case{0, 5, 0},
                 Case{7, 7, 100}, Case{1, 200, 1}, Case{1, 201, 0}})
    EXPECT_EQ(ReportPercentage(c.correct, c.attempted), c.percent) << c.correct << " of " << c.attempted;
}

}  // namespace
