/*
 * Builds TStream's exact transfers, size query and copying on each subclass's Read, Write and
 * Seek. TMemoryStream is implemented over a byte vector whose length is the stream size.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cstring>

#include "platform/exception.h"

int64_t TStream::GetSize() {
  // The size is found by seeking to the end and back, which costs three seeks and leaves the
  // position unchanged.
  int64_t pos = Seek(0, TSeekOrigin::soCurrent);
  int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(pos, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  auto* p = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    int64_t got = Read(p, count);
    // Read returns 0 at the end, so asking for more bytes than remain raises EReadError.
    if (got <= 0) throw EReadError(ReadErrorMessage());
    p += got;
    count -= got;
  }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError(WriteErrorMessage());
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // Count 0 rewinds the source and copies all of it, whatever its position was.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  // The buffer holds at most 1 MiB, so copying 3.5 MiB takes four reads and writes.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, 1 << 20)));
  int64_t left = count;
  while (left > 0) {
    int64_t n = std::min<int64_t>(left, static_cast<int64_t>(buffer.size()));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  int64_t available = std::max<int64_t>(0, GetSize() - position_);
  int64_t n = std::min(count, available);
  if (n <= 0) return 0;
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Writing past the end grows the vector. After a seek beyond the end, the gap is filled with
  // zero bytes.
  if (position_ + count > GetSize()) data_.resize(static_cast<size_t>(position_ + count));
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : GetSize();
  // A negative target is refused with -1, and the position stays unchanged.
  if (base + offset < 0) return -1;
  position_ = base + offset;
  return position_;
}

void TMemoryStream::SetSize(int64_t newSize) {
  data_.resize(static_cast<size_t>(newSize));
  // Shrinking moves the position back to the new end, so a later Read returns 0 instead of reading
  // past the data.
  if (position_ > newSize) position_ = newSize;
}
