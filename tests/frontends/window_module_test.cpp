// The program loads its window from libtangocho-sdl.so beside it: without
// the module it says so in one line and ends with status 1, as it does when
// no display can be found; a headless run does not need the module.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.h"
#include "support/process.h"

namespace {

TEST(WindowModule, MissingModuleIsOneLineAndStatusOne) {
  const std::filesystem::path built = TangochoBinary();
  if (!std::filesystem::exists(built.parent_path() / "libtangocho-sdl.so"))
    GTEST_SKIP() << "tangocho was built without its window (SDL2 not found)";
  // The program alone in a directory of its own.
  const std::string directory = MakeTempDirectory();
  const std::string program = directory + "/tangocho";
  std::filesystem::copy_file(built, program);
  for (const char* extension : {".cfg", ".dct", ".err", ".sym", ".txt"})
    std::filesystem::copy_file(std::string(TANGOCHO_SOURCE_DIR) + "/data/busy" + extension,
                               directory + "/busy" + extension);
  const std::string data = directory + "/busy";
  const std::string out = directory + "/out.txt";
  const std::string err = directory + "/err.txt";
  int status = RunCommand(ShellQuote(program) + " " + ShellQuote(data) + " >" + ShellQuote(out) + " 2>" +
                          ShellQuote(err) + " </dev/null");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadTextFile(out), "");
  EXPECT_EQ(ReadTextFile(err), "tangocho: cannot open a window: its module " + directory +
                                   "/libtangocho-sdl.so is missing (use --headless to run without a window)\n");
  // Headless, the same program runs to its end.
  status = RunCommand(ShellQuote(program) + " --headless --keys ' 9' " + ShellQuote(data) + " >" + ShellQuote(out) +
                      " 2>" + ShellQuote(err));
  EXPECT_EQ(status, 0) << ReadTextFile(err);
}

}  // namespace
