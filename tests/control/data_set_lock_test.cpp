// One program per data set: a second Tangocho on a data set that another
// holds is refused with status 75; a lock never outlives its program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/data_set_files.h"
#include "support/fixture.h"
#include "support/process.h"
#include "support/session.h"

namespace {

// Starts tangocho headless on the data set, waiting for keys on a pipe that
// is never written; returns its process id once it shows the title screen.
pid_t StartHoldingProgram(const std::string& dataSet, const std::string& trace, int& keysPipe) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[0], 0);
    close(fds[0]);
    close(fds[1]);
    const std::string program = TangochoBinary();
    execl(program.c_str(), program.c_str(), "--headless", "--trace", trace.c_str(), dataSet.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  keysPipe = fds[1];
  for (int i = 0; i < 1000 && !std::filesystem::exists(trace + "/0001.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return pid;
}

TEST(DataSetLock, SecondProgramIsRefusedUntilTheFirstIsKilled) {
  const std::string dir = MakeTempDirectory();
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  const std::string name = WriteDataSet(set, dir, "busy");
  int keysPipe = -1;
  const pid_t first = StartHoldingProgram(name, dir + "/first", keysPipe);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(std::filesystem::exists(dir + "/first/0001.txt")) << "the first program did not start";

  const std::string second = "cd " + ShellQuote(dir) + " && " + ShellQuote(TangochoBinary()) +
                             " --headless --trace second --keys ' 9' busy >out 2>err";
  EXPECT_EQ(RunCommand(second), 75);
  EXPECT_EQ(ReadTextFile(dir + "/err"), "tangocho: busy is already open in another Tangocho\n");
  const std::string screen = ReadTextFile(dir + "/second/final.txt");
  EXPECT_NE(screen.find("\n  busy is already open in another Tangocho.\n"), std::string::npos) << screen;
  // Nothing of the data set was read or written by the refused program.
  EXPECT_EQ(ReadTextFile(dir + "/second/events.log"), "exit 75\n");

  // A lock is the kernel's: it goes with the process, however it ends.
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  close(keysPipe);
  EXPECT_EQ(RunCommand(second), 0);
  EXPECT_EQ(ReadTextFile(dir + "/err"), "");
}

TEST(DataSetLock, InProcessRunsOneAfterAnotherAreNotRefused) {
  const std::string dir = MakeTempDirectory();
  FixtureDataSet set;
  set.words.push_back(NumberedWord(1));
  const std::string name = WriteDataSet(set, dir);
  EXPECT_EQ(RunSession(" 9", {name}).exitCode, 0);
  EXPECT_EQ(RunSession("\\e", {name}).exitCode, 0);
  EXPECT_EQ(RunSession(" 9", {name}).exitCode, 0);
}

}  // namespace
