// The learner's own copy of the installed data set: made file by file under
// temporary names, never overwriting what the learner already has.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_set_files.h"
#include "support/fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(LearnerCopy, FillsInMissingFilesAndKeepsTheLearners) {
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  const std::string installed = MakeTempDirectory();
  WriteDataSet(set, installed, "busy");
  const std::string learner = MakeTempDirectory() + "/deeper/tangocho";

  std::string error;
  EXPECT_EQ(MakeLearnerCopy(installed, learner, "busy", error), learner + "/busy");
  EXPECT_EQ(error, "");
  EXPECT_TRUE(DataSetPresent(learner + "/busy"));
  for (const char* ext : {".cfg", ".dct", ".err", ".sym", ".txt"})
    EXPECT_EQ(ReadFileBytes(learner + "/busy" + ext), ReadFileBytes(installed + "/busy" + ext)) << ext;

  // An interrupted first start left some files; the learner's changes stay.
  fs::remove(learner + "/busy.sym");
  WriteFileBytes(learner + "/busy.cfg", {1, 2, 3});
  EXPECT_EQ(MakeLearnerCopy(installed, learner, "busy", error), learner + "/busy");
  EXPECT_EQ(ReadFileBytes(learner + "/busy.cfg"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadFileBytes(learner + "/busy.sym"), ReadFileBytes(installed + "/busy.sym"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(learner)) ++entries;
  EXPECT_EQ(entries, 5u);
}

TEST(LearnerCopy, SaysWhyWhenTheFolderCannotBeMade) {
  FixtureDataSet set;
  const std::string installed = MakeTempDirectory();
  WriteDataSet(set, installed, "busy");
  const std::string blocked = MakeTempDirectory() + "/file";
  WriteFileBytes(blocked, {0});
  std::string error;
  EXPECT_EQ(MakeLearnerCopy(installed, blocked + "/tangocho", "busy", error), "");
  EXPECT_NE(error.find(blocked + "/tangocho"), std::string::npos) << error;
}

}  // namespace
