/*
 * Implements a file stream over a POSIX descriptor that keeps its own position and serves small
 * reads from a read-ahead buffer. Seek only moves position_, so reads and writes pass it
 * explicitly. Write and SetSize drop buffered bytes so later reads see the new contents.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace {

String SystemErrorText(int err) { return Utf8ToString(std::strerror(err)); }

}  // namespace

TFileStream::TFileStream(const String& fileName, uint16_t mode) : fileName_(fileName) {
  std::string path = NativePath(fileName);
  if (mode == FileMode::fmCreate) {
    handle_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (handle_ < 0) {
      int err = errno;
      throw EFCreateError(u"Cannot create file \"" + fileName + u"\". " + SystemErrorText(err));
    }
    // Adds the new name to the folder listing cache so case-insensitive lookups see it.
    NoteCreatedPath(path);
    return;
  }
  // The low two mode bits pick access: 0 read-only, 1 write-only, anything else read-write.
  int access = mode & 3;
  int flags = access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR;
  struct stat st {};
  // open with O_RDONLY succeeds on a folder, so a folder is rejected here with the EISDIR text.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + SystemErrorText(EISDIR));
  }
  handle_ = ::open(path.c_str(), flags | O_CLOEXEC);
  if (handle_ < 0) {
    int err = errno;
    throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + SystemErrorText(err));
  }
}

TFileStream::~TFileStream() {
  if (handle_ >= 0) ::close(handle_);
}

// Reads and writes go to the stream's own position (pread, pwrite), so that neither a seek nor
// asking for the position costs a system call. A stream that cannot seek reads and writes in
// order.
int64_t TFileStream::SystemRead(uint8_t* buffer, int64_t count) {
  for (;;) {
    ssize_t n = ::pread(handle_, buffer, static_cast<size_t>(count), position_);
    // Pipes and terminals cannot pread; they fall back to a plain read at the descriptor's own
    // position.
    if (n < 0 && errno == ESPIPE) n = ::read(handle_, buffer, static_cast<size_t>(count));
    if (n >= 0 || errno != EINTR) return n;
  }
}

int64_t TFileStream::TakeReadAhead(uint8_t* buffer, int64_t count) {
  int64_t offset = position_ - readAheadStart_;
  // Example: 100 bytes are buffered from position 1000. At position 1050 a request for 80 copies
  // min(80, 50) = 50 bytes.
  if (offset < 0 || offset >= readAheadLength_) return 0;
  int64_t taken = std::min(count, readAheadLength_ - offset);
  std::memcpy(buffer, readAhead_.get() + offset, static_cast<size_t>(taken));
  return taken;
}

bool TFileStream::FillReadAhead() {
  if (!readAhead_) readAhead_ = std::make_unique<uint8_t[]>(kReadAheadSize);
  // Cleared before reading so a failed or empty read leaves no stale bytes to serve.
  readAheadLength_ = 0;
  int64_t n = SystemRead(readAhead_.get(), kReadAheadSize);
  if (n <= 0) return false;
  readAheadStart_ = position_;
  readAheadLength_ = n;
  return true;
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  int64_t total = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (total < count) {
    int64_t wanted = count - total;
    int64_t n = TakeReadAhead(p + total, wanted);
    // Small requests refill the buffer at position_ and retry. Larger ones bypass it, and a zero
    // or negative count from the system ends the read short.
    if (n == 0 && wanted < kReadAheadSize) {
      if (!FillReadAhead()) break;
      n = TakeReadAhead(p + total, wanted);
    } else if (n == 0) {
      n = SystemRead(p + total, wanted);
      if (n <= 0) break;
    }
    total += n;
    position_ += n;
  }
  return total;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  int64_t total = 0;
  auto* p = static_cast<const uint8_t*>(buffer);
  // Buffered bytes may cover the range being written, so they are dropped.
  readAheadLength_ = 0;
  while (total < count) {
    auto size = static_cast<size_t>(count - total);
    ssize_t n = ::pwrite(handle_, p + total, size, position_);
    if (n < 0 && errno == ESPIPE) n = ::write(handle_, p + total, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += n;
    position_ += n;
  }
  return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : GetSize();
  int64_t target = 0;
  // A negative size from soEnd, an overflowing sum or a negative target fails with -1. Positions
  // past the end are allowed.
  if (base < 0 || __builtin_add_overflow(base, offset, &target) || target < 0) return -1;
  position_ = target;
  return target;
}

int64_t TFileStream::GetSize() {
  struct stat st {};
  return ::fstat(handle_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

void TFileStream::SetSize(int64_t newSize) {
  readAheadLength_ = 0;
  if (::ftruncate(handle_, newSize) != 0) throw EWriteError(WriteErrorMessage());
  if (Position() > newSize) Seek(newSize, TSeekOrigin::soBeginning);
}

bool TFileStream::Flush() { return ::fsync(handle_) == 0; }
