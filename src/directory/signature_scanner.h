// Finds the first occurrence of a 4-byte record signature at or after a position of a stream.
// It reads the stream in large chunks and keeps the last chunk, so that the many forward searches
// of stub detection and of the directory rebuild read each byte about once.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

class TSignatureScanner {
 public:
  explicit TSignatureScanner(TStream& stream) : stream_(stream) {}

  // Position of the first signature (little-endian bytes of Pattern) at or after From, or -1.
  // The stream position is restored.
  int64_t Find(int64_t From, uint32_t Pattern);

 private:
  bool Load(int64_t from);

  static constexpr int64_t kChunk = 65535;
  TStream& stream_;
  std::vector<uint8_t> chunk_;
  int64_t chunkStart_ = -1;
};
