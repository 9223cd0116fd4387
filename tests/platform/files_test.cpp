// File access: record numbers outside the file, text lines, and failures as
// the file failure stop with its code.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>

#include "platform/files.h"
#include "platform/process.h"
#include "support/fixture.h"

namespace {

// Runs one operation on the path and returns the code of the ProgramEnd it throws, or 0 when it
// returns normally; any other exception passes through to the test.
int StopCode(void (*operation)(const std::string&), const std::string& path) {
  try {
    operation(path);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return 0;
}

// Fills a fresh file with records * size bytes, each set to 7; for example (2, 4) gives 8 bytes,
// so records 0 and 1 exist and record 2 is the end.
std::string FileOfRecords(int records, int size) {
  std::string path = MakeTempDirectory() + "/f";
  WriteFileBytes(path, std::vector<uint8_t>(static_cast<size_t>(records * size), 7));
  return path;
}

// Each case gets its own two-record file of 4-byte records and must stop with the code listed;
// seeking to record 3 stops with 100, and so does reading at record 2, the end.
TEST(RecordFiles, EveryFailureIsAStopWithItsCode) {
  struct Case {
    const char* what;
    void (*operation)(const std::string&);
    int code;
  };
  const Case cases[] = {
      {"missing file", [](const std::string& p) { RecordFile f; OpenRecordFile(f, p + ".none", 4); }, 2},
      {"missing directory", [](const std::string& p) { RecordFile f; OpenRecordFile(f, p + "/x/y", 4); }, 3},
      {"seek past the end", [](const std::string& p) { RecordFile f; OpenRecordFile(f, p, 4); SeekRecord(f, 3); }, 100},
      {"negative record", [](const std::string& p) { RecordFile f; OpenRecordFile(f, p, 4); SeekRecord(f, -1); }, 106},
      {"read at the end", [](const std::string& p) {
         RecordFile f; OpenRecordFile(f, p, 4); SeekRecord(f, 2);
         std::array<uint8_t, 4> r{}; ReadRecord(f, r); }, 100},
      {"closed file", [](const std::string& p) { RecordFile f; OpenRecordFile(f, p, 4); CloseRecordFile(f); RecordCount(f); }, 103},
      {"disk full on write", [](const std::string& p) {
         RecordFile f; OpenRecordFile(f, p, 4); InjectFileFailure(1, ENOSPC);
         std::array<uint8_t, 4> r{}; WriteRecord(f, r); }, 101},
      {"access denied on open", [](const std::string& p) { InjectFileFailure(1, EACCES); RecordFile f; OpenRecordFile(f, p, 4); }, 5},
  };
  for (const Case& c : cases) {
    std::string path = FileOfRecords(2, 4);
    EXPECT_EQ(StopCode(c.operation, path), c.code) << c.what;
    // Calls InjectFileFailure(0, 0) after every case, so a failure set up by one case is not left
    // for the next case's file calls.
    InjectFileFailure(0, 0);
  }
}

TEST(RecordFiles, WritesInPlaceAndAppendsAtTheEnd) {
  std::string path = FileOfRecords(2, 4);
  RecordFile f;
  OpenRecordFile(f, path, 4);
  // A seek to record 2 of two lands at the end without a stop; the write there appends a third
  // record, and the cut at record 1 then leaves a single record of 4 bytes.
  SeekRecord(f, 2);
  EXPECT_TRUE(AtEndOfFile(f));
  std::array<uint8_t, 4> r{1, 2, 3, 4};
  WriteRecord(f, r);
  SeekRecord(f, 1);
  TruncateAtPosition(f);
  EXPECT_EQ(RecordCount(f), 1);
  CloseRecordFile(f);
  EXPECT_EQ(ReadFileBytes(path).size(), 4u);
}

// Records of 4 bytes that hold their own number, and a 2-byte tail.
std::string NumberedRecords(int records) {
  // Each record holds its own number in little-endian order, so record 258 is 02 01 00 00; the two
  // 0xEE bytes after the last record leave the length no multiple of 4.
  std::vector<uint8_t> bytes;
  for (int n = 0; n < records; ++n)
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(n >> (8 * b)));
  bytes.push_back(0xEE);
  bytes.push_back(0xEE);
  std::string path = MakeTempDirectory() + "/n";
  WriteFileBytes(path, bytes);
  return path;
}

// Seeks, reads one 4-byte record and rebuilds the little-endian number that NumberedRecords stored
// there.
int ReadNumber(RecordFile& f, int64_t record) {
  SeekRecord(f, record);
  std::array<uint8_t, 4> r{};
  ReadRecord(f, r);
  return r[0] | r[1] << 8 | r[2] << 16 | r[3] << 24;
}

// Long runs of reads go through the read-ahead; every read must still give
// its own record, and what the handle writes or cuts.
TEST(RecordFiles, ReadsInRowsAndAtRandomGiveEachRecordAndWhatWasWritten) {
  const int records = 3000;
  std::string path = NumberedRecords(records);
  RecordFile f;
  OpenRecordFile(f, path, 4);
  // 3000 records are 12000 bytes plus the 2-byte tail; the count must be 3000, so the tail is not
  // counted as a record.
  EXPECT_EQ(RecordCount(f), records);
  for (int n = 0; n < records; ++n) ASSERT_EQ(ReadNumber(f, n), n);
  EXPECT_TRUE(AtEndOfFile(f));
  // Forward, then backward, then scattered reads, so a read-ahead that only served one direction
  // would hand back the wrong record.
  for (int n = records - 1; n >= 0; --n) ASSERT_EQ(ReadNumber(f, n), n);
  for (int n : {17, 2999, 0, 1500, 1501, 1499, 40}) EXPECT_EQ(ReadNumber(f, n), n);
  // Reading on without seeking.
  SeekRecord(f, 2990);
  std::array<uint8_t, 4> r{};
  // Reading on without a seek continues from the current record; only the low two bytes are
  // compared, which is enough for numbers below 65536.
  for (int n = 2990; n < records; ++n) {
    EXPECT_FALSE(AtEndOfFile(f));
    ReadRecord(f, r);
    EXPECT_EQ(r[0] | r[1] << 8, n);
  }
  // The 2-byte tail is no record.
  EXPECT_THROW(ReadRecord(f, r), ProgramEnd);

  // A record written after reads around it is read back as written.
  for (int n = 100; n < 200; ++n) ReadNumber(f, n);
  // Record 150 lies inside the records just read, so earlier read data kept in place of the write
  // would show up when 150 is read back.
  SeekRecord(f, 150);
  std::array<uint8_t, 4> written{9, 9, 9, 9};
  WriteRecord(f, written);
  EXPECT_EQ(ReadNumber(f, 149), 149);
  EXPECT_EQ(ReadNumber(f, 150), 0x09090909);
  EXPECT_EQ(ReadNumber(f, 151), 151);
  // After a cut, the records beyond it are gone even though they were read.
  for (int n = 190; n < 260; ++n) ReadNumber(f, n);
  // Records 190 to 259 were just read; after the cut at 200, a seek to 230 must still stop with
  // 100 instead of finding them.
  SeekRecord(f, 200);
  TruncateAtPosition(f);
  EXPECT_EQ(ReadNumber(f, 199), 199);
  EXPECT_TRUE(AtEndOfFile(f));
  try {
    SeekRecord(f, 230);
    ADD_FAILURE() << "seek beyond the cut";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 100);
  }
  CloseRecordFile(f);
}

// Lines end at CR LF or at LF alone; a lone CR inside a line stays in it, as in "three\rstill
// three", and "last\r" at the end still gives "last". The 300-byte line comes back as its first
// 255 bytes.
TEST(TextFiles, LinesEndWithCrLfOrLfAndAreCutAt255) {
  std::string path = MakeTempDirectory() + "/t.txt";
  std::string longLine(300, 'x');
  std::string text = "one\r\ntwo\nthree\rstill three\r\n" + longLine + "\r\nlast\r";
  WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  TextFile f;
  OpenTextFile(f, path);
  std::vector<std::string> lines;
  while (!TextAtEnd(f)) lines.push_back(ReadTextLine(f));
  CloseTextFile(f);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "three\rstill three");
  EXPECT_EQ(lines[3], std::string(255, 'x'));
  EXPECT_EQ(lines[4], "last");
}

// Writes 100000 bytes, each i mod 256, and then one form-feed byte through the string overload;
// the file must hold all 100001 bytes in that order.
TEST(ByteFiles, WriteLargeFilesWhole) {
  std::string path = MakeTempDirectory() + "/p.wrd";
  ByteFile f;
  CreateByteFile(f, path);
  std::vector<uint8_t> block(100000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i);
  WriteBytes(f, block);
  WriteBytes(f, std::string("\x0C"));
  CloseByteFile(f);
  auto bytes = ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), 100001u);
  EXPECT_EQ(bytes[99999], static_cast<uint8_t>(99999));
  EXPECT_EQ(bytes.back(), 0x0C);
}

}  // namespace
