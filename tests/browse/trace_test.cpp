// A trace of a run through the four viewers has the documented format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/fixture.h"
#include "support/session.h"

namespace {

TEST(BrowseTrace, RunThroughTheFourViewersWritesAWellFormedTrace) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  std::string checker = std::string(TANGOCHO_SOURCE_DIR) + "/../shared/tools/check-trace";
  // The trace checker is kept beside the project, not in it.
  if (!std::filesystem::exists(checker)) GTEST_SKIP() << "no trace checker at " << checker;
  FixtureDataSet set;
  set.glyphs = StandardGlyphs(100);
  for (int n = 1; n <= 25; ++n) set.words.push_back(NumberedWord(n));
  for (int n = 1; n <= 30; ++n) set.explanationLines.push_back("line " + std::to_string(n));
  std::string dir = MakeTempDirectory();
  std::string name = WriteDataSet(set, dir);
  SessionOptions options;
  options.traceDirectory = dir + "/trace";
  SessionResult r = RunSession(" sw1\rnq" "sknnNq" "senq" "slj1\rnq" "9", {name}, options);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(options.traceDirectory + "/0006.png"));
  EXPECT_EQ(std::system(("python3 " + checker + " " + options.traceDirectory).c_str()), 0);
}

}  // namespace
