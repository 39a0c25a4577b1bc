/*
 * Read copies from a window of the stream held in buffer_ and calls Fill to reload it at the
 * current position when the requested bytes fall outside it; Skip only moves the position, so the
 * next Read decides whether to refill.
 */
#include "directory/directory_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/exception.h"

void TDirectoryReader::Reset(TStream* stream, int64_t position) {
  stream_ = stream;
  streamSize_ = stream->Size();
  position_ = position;
  buffer_.clear();
  bufferStart_ = position;
}

void TDirectoryReader::Fill(size_t count) {
  int64_t available = std::max<int64_t>(0, streamSize_ - position_);
  // At 1000 of 1100 bytes, asking 46 loads 100 bytes; asking 200 leaves want at 100 and throws.
  size_t want = static_cast<size_t>(std::min<int64_t>(std::max(count, kReadAhead), available));
  if (want < count) throw EReadError(ReadErrorMessage());
  buffer_.resize(want);
  stream_->SetPosition(position_);
  stream_->ReadBuffer(buffer_.data(), static_cast<int64_t>(want));
  bufferStart_ = position_;
}

void TDirectoryReader::Read(void* buffer, size_t count) {
  if (count == 0) return;
  int64_t offset = position_ - bufferStart_;
  if (offset < 0 || static_cast<size_t>(offset) + count > buffer_.size()) {
    Fill(count);
    offset = 0;
  }
  std::memcpy(buffer, buffer_.data() + offset, count);
  position_ += static_cast<int64_t>(count);
}
