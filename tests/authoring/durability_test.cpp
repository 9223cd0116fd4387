// A record written by the glyph designer or the vocabulary editor is on the
// disk as it was or wholly new, whichever file operation fails.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include "authoring/authoring.h"
#include "authoring/authoring_support.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "platform/platform.h"

namespace {

struct Outcome {
  bool stopped = false;
  int code = 0;
};

// Runs the screen on the loaded data set with the nth file operation from its
// start failing for want of disk space.
Outcome RunWithFailure(const std::string& name, const std::string& keys, void (*screen)(), int n) {
  ScopedHeadless pc(keys);
  programState.dataSetName = name;
  LoadDataSet();
  InjectFileFailure(n, ENOSPC);
  Outcome outcome;
  try {
    screen();
  } catch (const ProgramEnd& end) {
    outcome = {true, end.code};
  }
  return outcome;
}

// True when the file is the old one with this record as it was or wholly new.
bool OldOrWhollyNew(const std::vector<uint8_t>& file, const std::vector<uint8_t>& before, int recordSize,
                    int record, const std::vector<uint8_t>& newRecord) {
  if (file.size() != before.size()) return false;
  size_t start = static_cast<size_t>(record * recordSize), end = start + static_cast<size_t>(recordSize);
  for (size_t i = 0; i < file.size(); ++i)
    if ((i < start || i >= end) && file[i] != before[i]) return false;
  std::vector<uint8_t> got(file.begin() + static_cast<long>(start), file.begin() + static_cast<long>(end));
  std::vector<uint8_t> old(before.begin() + static_cast<long>(start), before.begin() + static_cast<long>(end));
  return got == old || got == newRecord;
}

// Fails each file operation of the screen in turn (the read of the word, the
// opening, seeking, writing and closing of the file), then lets it succeed.
// After every failure the program stops with a run-time error, and the file
// holds the record as it was or wholly new, nothing else changed; after the
// success, the new record.
void ExpectOldOrWhollyNew(const std::string& name, const std::string& extension, int recordSize, int record,
                          const std::string& keys, void (*screen)(), const std::vector<uint8_t>& newRecord) {
  std::string path = name + extension;
  const auto before = ReadFileBytes(path);
  bool writeFailed = false;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 20) << "the save never succeeded";
    Outcome outcome = RunWithFailure(name, keys, screen, n);
    if (!outcome.stopped) break;
    EXPECT_NE(outcome.code, 0) << n;
    if (outcome.code == writeError && !writeFailed) {
      // The failed write itself leaves the old record.
      writeFailed = true;
      EXPECT_EQ(ReadFileBytes(path), before) << "operation " << n;
    }
    EXPECT_TRUE(OldOrWhollyNew(ReadFileBytes(path), before, recordSize, record, newRecord)) << "operation " << n;
    WriteFileBytes(path, before);
  }
  EXPECT_TRUE(writeFailed);
  auto after = ReadFileBytes(path);
  EXPECT_EQ(RecordOf(path, recordSize, record), newRecord);
  EXPECT_TRUE(OldOrWhollyNew(after, before, recordSize, record, newRecord));
}

TEST(Durability, VocabularyEditorSave) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  auto expected = EncodeWordRecord(MakeWordRecord({"ka", "ra"}, "kara", "from"));
  ExpectOldOrWhollyNew(name, ".dct", wordRecordSize, 7, R"(7\rcka\rra\r\r\r\r\r\r\rkara\rfrom\rs)",
                       VocabularyEditor, std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST(Durability, GlyphDesignerSave) {
  FixtureDataSet set = AuthoringSet();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  GlyphRecord expected;
  expected.code.Assign("ka ");
  expected.bitmap.Assign(std::string(64, '0') + "\r\n");
  auto bytes = EncodeGlyphRecord(expected);
  ExpectOldOrWhollyNew(name, ".sym", glyphRecordSize, 6, R"(ka\r#s)", GlyphDesigner,
                       std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Files may not grow beyond this many bytes while it lives: a write across
// the limit is cut short, as on a disk that runs full in the middle of it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old{};
  void (*oldHandler)(int) = SIG_DFL;
};

TEST(Durability, WriteCutShortIsTakenBack) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  const auto before = ReadFileBytes(name + ".dct");
  std::optional<ProgramEnd> stop;
  {
    ScopedHeadless pc(R"(7\rcka\rra\r\r\r\r\r\r\rkara\rfrom\rs)");
    programState.dataSetName = name;
    LoadDataSet();
    // Word 7 is bytes 602 to 687: only its first 40 bytes could be written.
    FileSizeLimit limit(7 * wordRecordSize + 40);
    try {
      VocabularyEditor();
    } catch (const ProgramEnd& end) {
      stop = end;
    }
  }
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->code, writeError);
  EXPECT_EQ(ReadFileBytes(name + ".dct"), before);
}

TEST(Durability, AppendCutShortLeavesTheFileAsItWas) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  const auto before = ReadFileBytes(name + ".err");
  std::optional<ProgramEnd> stop;
  {
    RecordFile file;
    OpenRecordFile(file, name + ".err", wordRecordSize);
    SeekRecord(file, RecordCount(file));
    auto bytes = EncodeWordRecord(MakeWordRecord({"ka"}, "ka", "mosquito"));
    FileSizeLimit limit(before.size() + 10);
    try {
      WriteRecord(file, bytes);
    } catch (const ProgramEnd& end) {
      stop = end;
    }
  }
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->code, writeError);
  EXPECT_EQ(ReadFileBytes(name + ".err"), before);
}

}  // namespace
