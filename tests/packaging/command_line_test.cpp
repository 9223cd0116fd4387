// The command lines of tangocho and its companions: help, version, both forms
// of an option's value, "--" before a data set, and what a bad one says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/fixture.h"
#include "support/process.h"

namespace {

enum Program { tangocho, print, mkdata };

struct CommandCase {
  Program program;
  std::string arguments;  // as typed in a shell, in a folder holding the data set "set"
  int status;
  std::string stdoutHas;  // text the standard output contains (empty: anything)
  std::string stderrHas;  // text the standard error contains (empty: it is empty)
};

const CommandCase commandCases[] = {
    {tangocho, "--help", 0, "usage: tangocho [options] [DATASET | NAME]\n", ""},
    {tangocho, "--help", 0, "  --list  ", ""},
    {tangocho, "-h", 0, "  --keys-file FILE", ""},
    {tangocho, "--version", 0, "tangocho 3.0\n", ""},
    {tangocho, "-V", 0, "tangocho 3.0\n", ""},
    {tangocho, "--bogus", 2, "", "unrecognized option '--bogus'\nTry 'tangocho --help' for more information.\n"},
    {tangocho, "-x set", 2, "", "invalid option -- 'x'\nTry 'tangocho --help'"},
    {tangocho, "--headless --keys", 2, "", "option '--keys' requires an argument\nTry 'tangocho --help'"},
    {tangocho, "--headless --seed=12x --keys '\\e' set", 2, "",
     "tangocho: --seed needs a whole number from 0 to 4294967295, not '12x'\nTry 'tangocho --help'"},
    {tangocho, "--headless --scale 17 --keys '\\e' set", 2, "", "tangocho: --scale needs a whole number from 1 to 16"},
    {tangocho, "--headless --keys '\\q' set", 2, "", "tangocho: unknown escape \\q in the key script\nTry"},
    // Both forms of a value, an unambiguous abbreviation, options after the data set.
    {tangocho, "--headless --seed=7 --keys=' 9' set", 0, "", ""},
    {tangocho, "--head --keys ' 9' set --seed 7", 0, "", ""},
    {tangocho, "--headless --keys ' 9' -- -dashed", 0, "", ""},
    // One data set at a time; a named one that is missing opens busy.* with one line.
    {tangocho, "--headless --keys ' 9' set other", 2, "",
     "tangocho: one data set at a time, not also 'other'\nTry 'tangocho --help'"},
    {tangocho, "--list set", 2, "", "tangocho: --list takes no data set\n"},
    {tangocho, "--list", 1, "", "tangocho: no installed data sets (this tangocho is not installed)\n"},
    {tangocho, "--headless --keys x missing", 0, "",
     "tangocho: no data set found: looked for missing.cfg, missing.dct, missing.err, missing.sym, missing.txt, then "
     "busy.cfg, busy.dct, busy.err, busy.sym, busy.txt in "},
    {print, "--help", 0, "usage: tangocho-print [options] FILE", ""},
    {print, "-V", 0, "tangocho-print 3.0\n", ""},
    {print, "", 2, "", "tangocho-print: no print file named\nTry 'tangocho-print --help'"},
    {print, "--bogus x.wrd", 2, "", "unrecognized option '--bogus'\nTry 'tangocho-print --help'"},
    {print, "a.wrd b.wrd", 2, "", "tangocho-print: one print file at a time\n"},
    {print, "-o", 2, "", "option requires an argument -- 'o'\nTry 'tangocho-print --help'"},
    {print, "missing.wrd", 1, "", "tangocho-print: cannot read missing.wrd\n"},
    {mkdata, "--help", 0, "usage: tangocho-mkdata [options]", ""},
    {mkdata, "--version", 0, "tangocho-mkdata 3.0\n", ""},
    {mkdata, "--most-words=lots", 2, "", "tangocho-mkdata: --most-words needs a whole number, not \"lots\"\nTry"},
    {mkdata, "--output", 2, "", "option '--output' requires an argument\nTry 'tangocho-mkdata --help'"},
    {mkdata, "stray", 2, "", "tangocho-mkdata: no argument expected: stray\n"},
    {mkdata, "--font /nonexistent.hex --output made", 1, "", "tangocho-mkdata: "},
};

std::string ProgramPath(Program program) {
  switch (program) {
    case tangocho: return TangochoBinary();
    case print: return TANGOCHO_PRINT_PROGRAM;
    case mkdata: return TANGOCHO_MKDATA_PROGRAM;
  }
  return {};
}

TEST(CommandLine, OptionsOfTheThreePrograms) {
  const std::string dir = MakeTempDirectory();
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  WriteDataSet(set, dir, "set");
  WriteDataSet(set, dir, "-dashed");
  for (const CommandCase& c : commandCases) {
    SCOPED_TRACE(ProgramPath(c.program) + " " + c.arguments);
    const std::string out = dir + "/out", err = dir + "/err";
    int status = RunCommand("cd " + ShellQuote(dir) + " && " + ShellQuote(ProgramPath(c.program)) + " " +
                            c.arguments + " >" + out + " 2>" + err + " </dev/null");
    EXPECT_EQ(status, c.status);
    if (!c.stdoutHas.empty()) {
      EXPECT_NE(ReadTextFile(out).find(c.stdoutHas), std::string::npos) << ReadTextFile(out);
    }
    if (c.stderrHas.empty()) {
      EXPECT_EQ(ReadTextFile(err), "");
    } else {
      EXPECT_NE(ReadTextFile(err).find(c.stderrHas), std::string::npos) << ReadTextFile(err);
    }
  }
}

// A named data set that is missing opens busy.* of the folder and says so in
// one line; a message names the program "tangocho" however it was started.
TEST(CommandLine, MissingDataSetOpensBusyWithOneLineAndMessagesNameTheProgram) {
  const std::string dir = MakeTempDirectory();
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  WriteDataSet(set, dir, "busy");
  ASSERT_EQ(symlink(TangochoBinary().c_str(), (dir + "/tg").c_str()), 0);
  const std::string in = "cd " + ShellQuote(dir) + " && ";
  EXPECT_EQ(RunCommand(in + "./tg --headless --trace trace --keys ' 9' mylesson >out 2>err </dev/null"), 0);
  EXPECT_EQ(ReadTextFile(dir + "/err"), "tangocho: mylesson.*: not found; opening busy.* instead\n");
  EXPECT_NE(ReadTextFile(dir + "/trace/0001.txt").find("using files busy.*"), std::string::npos);
  // busy itself, named or not, says nothing.
  EXPECT_EQ(RunCommand(in + "./tg --headless --keys ' 9' busy >out 2>err </dev/null"), 0);
  EXPECT_EQ(ReadTextFile(dir + "/err"), "");
  ASSERT_EQ(symlink(TANGOCHO_PRINT_PROGRAM, (dir + "/tp").c_str()), 0);
  ASSERT_EQ(symlink(TANGOCHO_MKDATA_PROGRAM, (dir + "/tm").c_str()), 0);
  for (std::string arguments : {"tg --bogus", "tg --keys", "tg -x", "tp --bogus", "tp -o", "tm --bogus", "tm --words"}) {
    EXPECT_EQ(RunCommand(in + "./" + arguments + " >out 2>err </dev/null"), 2);
    const std::string said = ReadTextFile(dir + "/err");
    const char* name = arguments[1] == 'g' ? "tangocho: " : arguments[1] == 'p' ? "tangocho-print: " : "tangocho-mkdata: ";
    EXPECT_EQ(said.rfind(name, 0), 0u) << said;
    EXPECT_EQ(said.find(arguments.substr(0, 2)), std::string::npos) << said;
  }
}

}  // namespace
