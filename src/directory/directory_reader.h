// A sequential reader over the archive stream for the central directory: it reads ahead in
// large blocks so that loading a directory of many entries costs few system calls, and it
// raises the stream's read error when the stream ends inside a record.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

class TDirectoryReader {
 public:
  TDirectoryReader(TStream* stream, int64_t position) { Reset(stream, position); }

  // Continues on another stream (the next volume) at the given position.
  void Reset(TStream* stream, int64_t position);
  int64_t Position() const { return position_; }
  // Bytes between the position and the end of the stream.
  int64_t Remaining() const { return streamSize_ - position_; }
  // Exactly count bytes, or EReadError.
  void Read(void* buffer, size_t count);
  // Moves on without reading; passing the end is not an error here.
  void Skip(size_t count) { position_ += static_cast<int64_t>(count); }

 private:
  void Fill(size_t count);

  static constexpr size_t kReadAhead = 256 * 1024;
  TStream* stream_ = nullptr;
  int64_t streamSize_ = 0;
  int64_t position_ = 0;
  std::vector<uint8_t> buffer_;
  int64_t bufferStart_ = 0;
};
