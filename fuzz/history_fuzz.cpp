// Any bytes as a review history DATASET.rev: opening it never hangs, runs
// nothing of the file, and what opens can choose each drill's next word,
// record an answer and gather the progress figures; a failure is one line
// of ours, never SQLite's text. Everything is written in a folder of its own
// under the temporary folder.
//
// The input is the history's bytes; where a rollback journal's header
// stands at a multiple of 512 bytes within it, the bytes from there on are
// the journal beside it (a history left by a kill in mid-answer).
//
// With HISTORY_FUZZ_SEEDS=<folder> it writes its seeds there instead (a new
// history, a month of answers, one left by a kill with its journal) and ends:
// fuzz/make_seeds.sh runs it so.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/program_state.h"
#include "review/history_store.h"
#include "review/review.h"
#include "review/word_key.h"

namespace {

namespace fs = std::filesystem;

std::string folder;
std::string name;  // the data set in the folder: <folder>/busy

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LocalTime OnDay(int32_t day, int hour = 20) { return {int64_t{day} * 86400 + hour * 3600, 0}; }

// A copy of data/busy's dictionary in a fresh temporary folder, open as
// review reads it.
void MakeDataSet() {
  char pattern[] = "/tmp/tangocho-history-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  folder = pattern;
  name = folder + "/busy";
  fs::copy_file("data/busy.dct", name + ".dct");
  programState.dataSetName = name;
  OpenRecordFile(programState.dictionaryFile, name + ".dct", wordRecordSize);
  programState.wordCount = static_cast<int16_t>(RecordCount(programState.dictionaryFile) - 1);
  programState.pageFrom = 1;
  programState.pageTo = 5;
}

// A word of each drill chosen and answered, right on even days.
void AnswerEachDrill(int32_t day) {
  for (ReviewDrill drill : {ReviewDrill::reading, ReviewDrill::meaning, ReviewDrill::japaneseWord}) {
    ReviewChoice choice = ChooseReviewWord(drill, day, {0, 0, 0});
    if (choice.word == 0) continue;
    RecordReviewAnswer(drill, choice.word, "answer", day % 2 == 0, OnDay(day), 3000);
  }
}

void WriteSeeds(const std::string& seeds) {
  fs::create_directories(seeds);
  const std::string rev = name + ".rev";
  OpenHistory(name);
  CloseHistory();
  fs::copy_file(rev, seeds + "/new", fs::copy_options::overwrite_existing);
  OpenHistory(name);
  for (int32_t day = 20'400; day < 20'430; ++day)
    for (int i = 0; i < 2; ++i) AnswerEachDrill(day);
  CloseHistory();
  fs::copy_file(rev, seeds + "/a-month", fs::copy_options::overwrite_existing);
  // Killed in the middle of a change, with a cache of one page so that the
  // file is already partly written: the history and its hot journal, as one
  // input.
  pid_t child = fork();
  if (child == 0) {
    OpenHistory(name);
    Database& database = HistoryDatabase();
    database.Execute("PRAGMA cache_size = 1; BEGIN IMMEDIATE;"
                     "UPDATE card SET reps = reps + 1, due_day = due_day + 1;"
                     "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, "
                     "difficulty, due_day, answer_ms) SELECT time, day + 30, word, drill, answer, correct, "
                     "elapsed_days, stability, difficulty, due_day + 30, answer_ms FROM review WHERE id % 4 = 0;");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::string journal = ReadBytes(rev + "-journal");
  std::string history = ReadBytes(rev);
  if (journal.empty() || history.size() % 512 != 0) std::abort();
  std::ofstream out(seeds + "/after-a-kill", std::ios::binary | std::ios::trunc);
  out << history << journal;
}

const uint8_t journalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeDataSet();
  if (const char* seeds = std::getenv("HISTORY_FUZZ_SEEDS")) {
    WriteSeeds(seeds);
    fs::remove_all(folder);
    std::exit(0);
  }
  EchoHistoryFailures(false);
  std::atexit([] { fs::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string rev = name + ".rev";
  size_t historySize = size;
  for (size_t at = 512; at + sizeof journalMagic <= size; at += 512)
    if (std::memcmp(data + at, journalMagic, sizeof journalMagic) == 0) {
      historySize = at;
      break;
    }
  fs::remove(rev + "-journal");
  WriteBytes(rev, data, historySize);
  if (historySize < size) WriteBytes(rev + "-journal", data + historySize, size - historySize);
  try {
    OpenHistory(name);
    TakeHistoryNotice();
    for (int32_t day : {20'431, 20'500}) {
      AnswerEachDrill(day);
      GatherProgress(day);
      NextDueDay(ReviewDrill::reading, day);
      CardsDueOnDay(day + 1);
    }
  } catch (const HistoryError& error) {
    // One line of ours: the file's name, then a reason without SQLite's words.
    const std::string line = error.what();
    if (line.rfind("busy.rev: ", 0) != 0 || line.find("sqlite") != std::string::npos ||
        line.find("SQL") != std::string::npos)
      std::abort();
  }
  CloseHistory();
  return 0;
}
