/*
 * Wraps POSIX file calls for three kinds of file. Record files hold fixed-size records and read
 * ahead in growing blocks, and each write is synced. Text files are read line by line through a
 * buffer. Byte files are write-only and buffered. Every failing operation ends the run through
 * FileFailureStop, which throws ProgramEnd with a runtime error code. Each checked operation first
 * asks InjectedError, so a test can make one chosen operation fail with a chosen errno. Writes,
 * cuts and opens of a record file drop its read-ahead and raise a change stamp kept per file name.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "platform/process.h"
#include "platform/record_changes.h"

namespace {

constexpr size_t textBufferSize = 10240;
constexpr size_t byteBufferSize = 65536;
// The read-ahead of a record file: the first read in a row reads one
// record, each further one in the same direction twice as many as the one
// before, from 16 records up to this many bytes.
constexpr int64_t readAheadStart = 16;
constexpr int64_t readAheadBytes = 65536;
// Text lines longer than this are cut to it. The rest of the line, up to its LF, is still read and
// thrown away.
constexpr size_t maxLineLength = 255;

// The count of checked operations left before the injected one; 0 means no failure is armed.
int64_t operationsUntilFailure = 0;
int injectedErrno = 0;
int64_t operationsDone = 0;

// Every checked operation passes here first, so a test can make any one fail.
int InjectedError() {
  ++operationsDone;
  if (operationsUntilFailure <= 0) return 0;
  // After InjectFileFailure(3, EIO), calls 1 and 2 see the count go 3 to 2 to 1 and return 0. Call
  // 3 takes it to 0 and returns EIO. From then on the count stays at 0, so only one failure is
  // injected for each setting.
  if (--operationsUntilFailure > 0) return 0;
  return injectedErrno;
}

int OpenErrorCode(int err) {
  switch (err) {
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return pathNotFound;
    // Any other open error, such as EACCES, EMFILE or EISDIR, is reported as access denied.
    default:
      return accessDenied;
  }
}

int WriteErrorCode(int err) {
  return (err == EACCES || err == EPERM || err == EROFS) ? accessDenied : writeError;
}

// The errno text, when there is one, is added to the message; FileFailureStop then throws.
[[noreturn]] void Stop(int code, const std::string& what, const std::string& name, int err = 0) {
  std::string detail = what + " " + name;
  if (err != 0) detail += " (" + std::string(std::strerror(err)) + ")";
  FileFailureStop(code, detail);
}

void RequireOpen(int descriptor, const std::string& name) {
  if (descriptor < 0) Stop(fileNotOpen, "file not open:", name.empty() ? "(no name)" : name);
}

int OpenChecked(const std::string& name, int flags, const char* what) {
  if (name.empty()) Stop(fileNotFound, what, "(empty name)");
  int err = InjectedError();
  // An injected error skips the real open. The 0644 mode matters only with O_CREAT, as in
  // CreateByteFile.
  int fd = err != 0 ? -1 : ::open(name.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (err == 0) err = errno;
    Stop(OpenErrorCode(err), what, name, err);
  }
  return fd;
}

void CloseChecked(int& descriptor, const std::string& name) {
  RequireOpen(descriptor, name);
  int err = InjectedError();
  int fd = descriptor;
  // The descriptor is cleared before close. If the stop then throws, the destructor does not close
  // the same number a second time.
  descriptor = -1;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) Stop(writeError, "cannot close", name, err);
}

int64_t FileSize(int descriptor, const std::string& name) {
  int err = InjectedError();
  struct stat info {};
  if (err == 0 && ::fstat(descriptor, &info) != 0) err = errno;
  if (err != 0) Stop(readError, "cannot read the size of", name, err);
  return static_cast<int64_t>(info.st_size);
}

// Puts back the first `count` bytes of the old record at the offset and cuts
// the file to its old size when the write made it longer (size -1: leave
// it). Best effort: the file failure stop follows in any case.
void TakeBackShortWrite(int descriptor, const std::vector<uint8_t>& old, size_t count, off_t offset, off_t size) {
  // Restores only the bytes the failed write reached that the old record really had. Beyond those
  // there was nothing to put back.
  bool restored = count == 0 || ::pwrite(descriptor, old.data(), count, offset) == static_cast<ssize_t>(count);
  if (size >= 0 && ::ftruncate(descriptor, size) != 0) restored = false;
  if (restored) ::fdatasync(descriptor);
}

}  // namespace

void FileFailureStop(int code, const std::string& what) {
  throw ProgramEnd{code, "Runtime error " + std::to_string(code) + ": " + what};
}

void InjectFileFailure(int64_t operation, int errnoValue) {
  // An errnoValue of 0 disarms the injection. Either way the operation count starts again from 0.
  operationsUntilFailure = errnoValue == 0 ? 0 : operation;
  injectedErrno = errnoValue;
  operationsDone = 0;
}

int64_t FileOperationCount() { return operationsDone; }

bool FileExists(const std::string& name) {
  struct stat info {};
  // An empty name is false without a system call; stat follows symbolic links.
  return !name.empty() && ::stat(name.c_str(), &info) == 0;
}

// Record files ----------------------------------------------------------------

RecordFile::RecordFile(RecordFile&& other) noexcept
    : name(std::move(other.name)), recordSize(other.recordSize), descriptor(other.descriptor),
      position(other.position), readAhead(std::move(other.readAhead)), readAheadSize(other.readAheadSize),
      readAheadFirst(other.readAheadFirst), readAheadRecords(other.readAheadRecords) {
  // The source is left with no descriptor, so its destructor closes nothing. A readAheadSize of 0
  // makes it allocate a new buffer if it is opened again.
  other.descriptor = -1;
  other.readAheadSize = 0;
  other.readAheadRecords = 0;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    // The file this object held is closed, unchecked, before it takes over the other one.
    if (descriptor >= 0) ::close(descriptor);
    name = std::move(other.name);
    recordSize = other.recordSize;
    descriptor = other.descriptor;
    position = other.position;
    readAhead = std::move(other.readAhead);
    readAheadSize = other.readAheadSize;
    readAheadFirst = other.readAheadFirst;
    readAheadRecords = other.readAheadRecords;
    other.descriptor = -1;
    other.readAheadSize = 0;
    other.readAheadRecords = 0;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (descriptor >= 0) ::close(descriptor);
}

namespace {

// Only the record count is cleared; the buffer stays allocated for the next fill.
void DropReadAhead(RecordFile& file) { file.readAheadRecords = 0; }

// Entries are never erased, so a stamp keeps rising across closes and reopens of the same name.
std::unordered_map<std::string, uint64_t> changeStamps;

void StampChange(const RecordFile& file) { ++changeStamps[file.name]; }

// Records 0 to this one are known to be in the file: the read-ahead ends
// there.
int64_t KnownRecords(const RecordFile& file) {
  // For example, a block starting at record 10 and holding 16 records gives 26.
  return file.readAheadRecords > 0 ? file.readAheadFirst + file.readAheadRecords : 0;
}

// Reads the block of records that holds this one into the read-ahead: just
// this record, unless it goes on from the block held, forwards or
// backwards. One checked operation; a record the file does not hold in
// full is a read past the end.
void FillReadAhead(RecordFile& file, int64_t record) {
  const int64_t size = file.recordSize;
  // The number of records that fit in readAheadBytes, and at least 1 when one record is larger.
  // With 100-byte records this is 655.
  const int64_t most = std::max<int64_t>(1, readAheadBytes / size);
  const int64_t grown = std::min(most, std::max(readAheadStart, 2 * file.readAheadRecords));
  int64_t first = record;
  int64_t count = 1;
  // With 100-byte records read forwards from 0: record 0 reads 1 record, record 1 reads max(16, 2)
  // = 16, and record 17 reads 32. The blocks then go 64, 128, 256, and at most 655.
  if (file.readAheadRecords > 0 && record == KnownRecords(file)) {
    count = grown;
  } else if (file.readAheadRecords > 0 && record + 1 == file.readAheadFirst) {
    first = std::max<int64_t>(0, record + 1 - grown);
    count = record + 1 - first;
  }
  DropReadAhead(file);
  // The buffer is allocated once for each open, at the size of the largest block.
  // make_unique_for_overwrite leaves it unzeroed.
  if (file.readAheadSize == 0) {
    // Room for the largest block at once; pages not read into are never touched.
    file.readAheadSize = static_cast<size_t>(most * size);
    file.readAhead = std::make_unique_for_overwrite<uint8_t[]>(file.readAheadSize);
  }
  int err = InjectedError();
  ssize_t got = err != 0 ? -1
                         : ::pread(file.descriptor, file.readAhead.get(), static_cast<size_t>(count * size),
                                   static_cast<off_t>(first * size));
  if (got < 0) {
    if (err == 0) err = errno;
    Stop(readError, "cannot read record " + std::to_string(record) + " of", file.name, err);
  }
  // A partial record at the end of the file is not counted. A short read near the end only shrinks
  // the block, unless the wanted record is missing.
  int64_t whole = static_cast<int64_t>(got) / size;
  if (record - first >= whole)
    Stop(readError, "read past the end at record " + std::to_string(record) + " of", file.name);
  file.readAheadFirst = first;
  file.readAheadRecords = whole;
}

}  // namespace

// The file has to exist already, because it is opened read-write without O_CREAT. The stamp is
// raised before the open, so it rises even when the open fails.
void OpenRecordFile(RecordFile& file, const std::string& name, int recordSize) {
  if (file.IsOpen()) CloseRecordFile(file);
  file.name = name;
  file.recordSize = recordSize;
  file.position = 0;
  DropReadAhead(file);
  StampChange(file);
  file.descriptor = OpenChecked(name, O_RDWR, "cannot open");
}

// Unlike DropReadAhead, this frees the buffer as well, and the next open allocates a new one.
void CloseRecordFile(RecordFile& file) {
  DropReadAhead(file);
  file.readAhead.reset();
  file.readAheadSize = 0;
  CloseChecked(file.descriptor, file.name);
}

int64_t RecordCount(RecordFile& file) {
  RequireOpen(file.descriptor, file.name);
  // Integer division leaves out a partial trailing record; recordSize must not be 0.
  return FileSize(file.descriptor, file.name) / file.recordSize;
}

void SeekRecord(RecordFile& file, int64_t record) {
  RequireOpen(file.descriptor, file.name);
  if (record < 0) Stop(invalidRecordNumber, "invalid record number " + std::to_string(record) + " in", file.name);
  // Up to the end of the read-ahead the records are known to be there.
  if (record > KnownRecords(file) && record > RecordCount(file))
    Stop(readError, "record " + std::to_string(record) + " is beyond the end of", file.name);
  file.position = record;
}

bool AtEndOfFile(RecordFile& file) {
  RequireOpen(file.descriptor, file.name);
  // The && skips the fstat while the position is still inside the read-ahead.
  return file.position >= KnownRecords(file) && file.position >= RecordCount(file);
}

void ReadRecord(RecordFile& file, std::span<uint8_t> record) {
  RequireOpen(file.descriptor, file.name);
  if (record.size() != static_cast<size_t>(file.recordSize))
    Stop(readError, "wrong record size for", file.name);
  int64_t n = file.position;
  // Only a record outside the block held causes a read. In order, these reads make the block grow
  // as traced in FillReadAhead.
  if (n < file.readAheadFirst || n >= KnownRecords(file)) FillReadAhead(file, n);
  std::memcpy(record.data(), file.readAhead.get() + (n - file.readAheadFirst) * file.recordSize, record.size());
  ++file.position;
}

// Reads straight into the caller's span without using the read-ahead, as one checked operation.
// Because it changes nothing in the file, the read-ahead is kept.
void ReadRecords(RecordFile& file, std::span<uint8_t> records) {
  RequireOpen(file.descriptor, file.name);
  const size_t size = static_cast<size_t>(file.recordSize);
  if (records.size() % size != 0) Stop(readError, "wrong record size for", file.name);
  if (records.empty()) return;
  int err = InjectedError();
  ssize_t got = err != 0 ? -1
                         : ::pread(file.descriptor, records.data(), records.size(),
                                   static_cast<off_t>(file.position * file.recordSize));
  if (got < 0) {
    if (err == 0) err = errno;
    Stop(readError, "cannot read record " + std::to_string(file.position) + " of", file.name, err);
  }
  // A short read stops the run and leaves the position where it was.
  if (static_cast<size_t>(got) < records.size())
    Stop(readError, "read past the end at record " + std::to_string(file.position + got / file.recordSize) + " of",
         file.name);
  file.position += static_cast<int64_t>(records.size() / size);
}

void WriteRecord(RecordFile& file, std::span<const uint8_t> record) {
  RequireOpen(file.descriptor, file.name);
  // The read-ahead is dropped and the stamp raised before the size check, so they change even for
  // a write that is refused.
  DropReadAhead(file);
  StampChange(file);
  if (record.size() != static_cast<size_t>(file.recordSize))
    Stop(writeError, "wrong record size for", file.name);
  int err = InjectedError();
  off_t offset = static_cast<off_t>(file.position * file.recordSize);
  // The record as it was, so that a write cut short (a file size limit, a
  // full copy-on-write disk) can be taken back: the record on the disk is
  // then the old one, never part old and part new.
  struct stat info {};
  std::vector<uint8_t> old(record.size());
  ssize_t oldGot = 0;
  if (err == 0 && ::fstat(file.descriptor, &info) != 0) err = errno;
  // At the end of the file oldGot is 0, or less than a record, because there was nothing or only
  // part of a record there.
  if (err == 0 && (oldGot = ::pread(file.descriptor, old.data(), old.size(), offset)) < 0) err = errno;
  ssize_t put = err != 0 ? -1 : ::pwrite(file.descriptor, record.data(), record.size(), offset);
  if (put < 0 && err == 0) err = errno;
  if (put >= 0 && static_cast<size_t>(put) != record.size()) {
    // For example, appending to a 1000-byte file with 100-byte records where only 40 bytes are
    // written: oldGot is 0, so nothing is put back, and since 1040 > 1000 the file is cut back to
    // 1000.
    TakeBackShortWrite(file.descriptor, old, static_cast<size_t>(std::min(put, oldGot)), offset,
                       offset + put > info.st_size ? info.st_size : -1);
    // A short write is reported as a full disk whatever stopped it.
    err = ENOSPC;
  }
  // The record must be on the disk before the screen goes on.
  if (err == 0 && ::fdatasync(file.descriptor) != 0) err = errno;
  if (err != 0) Stop(WriteErrorCode(err), "cannot write record " + std::to_string(file.position) + " of", file.name, err);
  ++file.position;
}

// Removes every record from the position on. The position itself stays where it is, now at the
// end.
void TruncateAtPosition(RecordFile& file) {
  RequireOpen(file.descriptor, file.name);
  DropReadAhead(file);
  StampChange(file);
  int err = InjectedError();
  if (err == 0 && ::ftruncate(file.descriptor, static_cast<off_t>(file.position * file.recordSize)) != 0) err = errno;
  if (err == 0 && ::fdatasync(file.descriptor) != 0) err = errno;
  if (err != 0) Stop(WriteErrorCode(err), "cannot cut", file.name, err);
}

uint64_t RecordFileChangeStamp(const std::string& name) {
  auto found = changeStamps.find(name);
  // A name never opened or written gives 0.
  return found == changeStamps.end() ? 0 : found->second;
}

// Text files ------------------------------------------------------------------

TextFile::~TextFile() {
  if (descriptor >= 0) ::close(descriptor);
}

void OpenTextFile(TextFile& file, const std::string& name) {
  if (file.IsOpen()) CloseTextFile(file);
  file.name = name;
  // The buffer is sized at every open, because CloseTextFile frees it.
  file.buffer.assign(textBufferSize, 0);
  file.bufferStart = file.bufferEnd = 0;
  file.endReached = false;
  file.descriptor = OpenChecked(name, O_RDONLY, "cannot open");
}

namespace {

// Makes at least one byte available unless the file has ended.
bool FillTextBuffer(TextFile& file) {
  if (file.bufferStart < file.bufferEnd) return true;
  // Once a read has returned 0, no further read is made.
  if (file.endReached) return false;
  int err = InjectedError();
  ssize_t got = err != 0 ? -1 : ::read(file.descriptor, file.buffer.data(), file.buffer.size());
  if (got < 0) {
    if (err == 0) err = errno;
    Stop(readError, "cannot read", file.name, err);
  }
  file.bufferStart = 0;
  file.bufferEnd = static_cast<size_t>(got);
  if (got == 0) file.endReached = true;
  return got > 0;
}

}  // namespace

std::string ReadTextLine(TextFile& file) {
  RequireOpen(file.descriptor, file.name);
  std::string line;
  // A CR counts as part of the line end only when the LF follows it.
  bool pendingReturn = false;
  // For "ab\r\r\n": a and b are added, and the first CR waits. The second CR adds the waiting one
  // and waits in turn, and the LF ends the line as "ab\r". A CR at the very end of the file is
  // dropped.
  while (FillTextBuffer(file)) {
    char c = file.buffer[file.bufferStart++];
    if (c == '\n') break;
    if (pendingReturn && line.size() < maxLineLength) line += '\r';
    pendingReturn = c == '\r';
    if (!pendingReturn && line.size() < maxLineLength) line += c;
  }
  // At the end of the file this gives "", the same as an empty line, so TextAtEnd tells the two
  // apart.
  return line;
}

bool TextAtEnd(TextFile& file) {
  RequireOpen(file.descriptor, file.name);
  // May read from the file to find out, so it can stop the run with a read error.
  return !FillTextBuffer(file);
}

void CloseTextFile(TextFile& file) {
  CloseChecked(file.descriptor, file.name);
  file.buffer.clear();
  file.buffer.shrink_to_fit();
}

// Byte files --------------------------------------------------------------------

ByteFile::ByteFile(ByteFile&& other) noexcept
    : name(std::move(other.name)), descriptor(other.descriptor), buffer(std::move(other.buffer)) {
  other.descriptor = -1;
}

ByteFile& ByteFile::operator=(ByteFile&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) ::close(descriptor);
    name = std::move(other.name);
    descriptor = other.descriptor;
    buffer = std::move(other.buffer);
    other.descriptor = -1;
  }
  return *this;
}

ByteFile::~ByteFile() {
  if (descriptor >= 0) ::close(descriptor);
}

void CreateByteFile(ByteFile& file, const std::string& name) {
  // An existing file of this name is emptied by O_TRUNC.
  if (file.IsOpen()) CloseByteFile(file);
  file.name = name;
  file.buffer.clear();
  file.buffer.reserve(byteBufferSize);
  file.descriptor = OpenChecked(name, O_WRONLY | O_CREAT | O_TRUNC, "cannot create");
}

namespace {

void FlushByteFile(ByteFile& file) {
  size_t done = 0;
  while (done < file.buffer.size()) {
    int err = InjectedError();
    ssize_t put = err != 0 ? -1 : ::write(file.descriptor, file.buffer.data() + done, file.buffer.size() - done);
    if (put < 0) {
      if (err == 0) err = errno;
      // An interrupted write is tried again. Any other error stops the run with the buffer still
      // unwritten.
      if (err == EINTR) continue;
      Stop(WriteErrorCode(err), "cannot write", file.name, err);
    }
    // A partial write moves on by what was written, and the loop writes the rest.
    done += static_cast<size_t>(put);
  }
  file.buffer.clear();
}

}  // namespace

void WriteBytes(ByteFile& file, std::span<const uint8_t> bytes) {
  RequireOpen(file.descriptor, file.name);
  file.buffer.insert(file.buffer.end(), bytes.begin(), bytes.end());
  // The buffer may grow past byteBufferSize by the size of one call before it is flushed.
  if (file.buffer.size() >= byteBufferSize) FlushByteFile(file);
}

void WriteBytes(ByteFile& file, const std::string& bytes) {
  WriteBytes(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void CloseByteFile(ByteFile& file) {
  RequireOpen(file.descriptor, file.name);
  // The buffer is written out before the close, so no byte stays in memory.
  FlushByteFile(file);
  CloseChecked(file.descriptor, file.name);
}
