#pragma once
// File access of the virtual PC. Every operation is checked at once: a
// failure is the file failure stop ("Runtime error N: ..." and exit status
// N), so callers never see an error.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The run-time error codes of the file failure stop.
enum FileError : int {
  fileNotFound = 2,
  pathNotFound = 3,
  accessDenied = 5,
  readError = 100,
  writeError = 101,
  fileNotAssigned = 102,
  fileNotOpen = 103,
  notOpenForInput = 104,
  notOpenForOutput = 105,
  invalidRecordNumber = 106,
};

[[noreturn]] void FileFailureStop(int code, const std::string& what);

// A file of fixed-size records, opened for reading and writing (existing
// files only). The handle closes itself when it goes away.
//
// Reads that go on record after record, forwards or backwards, are served
// from a read-ahead of growing size, so that a search through the whole
// dictionary reads it in large blocks; a read anywhere else reads just its
// record. The read-ahead holds the records as this handle last read them:
// every write, cut, opening and closing through the handle drops it, so a
// read always sees what the program itself has written.
struct RecordFile {
  std::string name;
  int recordSize = 0;
  int descriptor = -1;
  int64_t position = 0;  // in records
  std::unique_ptr<uint8_t[]> readAhead;
  size_t readAheadSize = 0;      // bytes reserved
  int64_t readAheadFirst = 0;    // the first record held
  int64_t readAheadRecords = 0;  // how many records are held; 0: none

  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();
  bool IsOpen() const { return descriptor >= 0; }
};

// Binds the name; an open file is closed first (re-opening).
void OpenRecordFile(RecordFile& file, const std::string& name, int recordSize);
void CloseRecordFile(RecordFile& file);
int64_t RecordCount(RecordFile& file);
// Record n must be 0 to the record count (the count itself is the end).
void SeekRecord(RecordFile& file, int64_t record);
bool AtEndOfFile(RecordFile& file);
void ReadRecord(RecordFile& file, std::span<uint8_t> record);
// Reads whole records from the current position into the span (a multiple
// of the record size) in one checked read, for a pass through the whole
// file; leaves the position after them and the read-ahead as it was.
void ReadRecords(RecordFile& file, std::span<uint8_t> records);
// The whole record in one write, flushed to the disk before it returns.
void WriteRecord(RecordFile& file, std::span<const uint8_t> record);
// Cuts the file at the current position.
void TruncateAtPosition(RecordFile& file);

// A text file read line by line; CR LF and LF end a line alike. A line longer
// than 255 characters gives its first 255 and the rest is skipped.
struct TextFile {
  std::string name;
  int descriptor = -1;
  std::vector<char> buffer;
  size_t bufferStart = 0;
  size_t bufferEnd = 0;
  bool endReached = false;

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();
  bool IsOpen() const { return descriptor >= 0; }
};

void OpenTextFile(TextFile& file, const std::string& name);
std::string ReadTextLine(TextFile& file);
bool TextAtEnd(TextFile& file);
void CloseTextFile(TextFile& file);

// A file created (or emptied) for writing bytes unchanged, through a large
// buffer so that it reaches the disk in large blocks.
struct ByteFile {
  std::string name;
  int descriptor = -1;
  std::vector<uint8_t> buffer;

  ByteFile() = default;
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;
  ByteFile(ByteFile&& other) noexcept;
  ByteFile& operator=(ByteFile&& other) noexcept;
  ~ByteFile();
  bool IsOpen() const { return descriptor >= 0; }
};

void CreateByteFile(ByteFile& file, const std::string& name);
void WriteBytes(ByteFile& file, std::span<const uint8_t> bytes);
void WriteBytes(ByteFile& file, const std::string& bytes);
void CloseByteFile(ByteFile& file);

// True when the file system can report the name's attributes; nothing is opened.
bool FileExists(const std::string& name);

// For tests of failing disks: the nth file operation from now (1 = the next)
// fails with this errno value. 0 switches it off.
void InjectFileFailure(int64_t operation, int errnoValue);
// How many checked file operations have run since the injection was last set.
int64_t FileOperationCount();
