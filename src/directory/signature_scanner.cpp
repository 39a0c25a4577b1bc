/*
 * Find walks the stream in chunks of up to kChunk bytes through Load, which reuses the cached
 * chunk when it still holds four bytes from the requested position. The search ends at the first
 * hit, at a short chunk, or when fewer than four bytes remain, and the stream position is restored
 * afterwards.
 */
#include "directory/signature_scanner.h"

#include <algorithm>
#include <cstring>

bool TSignatureScanner::Load(int64_t from) {
  if (chunkStart_ >= 0 && from >= chunkStart_ && from + 4 <= chunkStart_ + static_cast<int64_t>(chunk_.size()))
    return true;
  chunk_.resize(kChunk);
  stream_.SetPosition(from);
  int64_t got = stream_.Read(chunk_.data(), kChunk);
  chunk_.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  chunkStart_ = from;
  // Fewer than four bytes cannot hold a signature, so this ends the search.
  return got >= 4;
}

int64_t TSignatureScanner::Find(int64_t From, uint32_t Pattern) {
  if (From < 0) From = 0;
  const uint8_t bytes[4] = {static_cast<uint8_t>(Pattern), static_cast<uint8_t>(Pattern >> 8),
                            static_cast<uint8_t>(Pattern >> 16), static_cast<uint8_t>(Pattern >> 24)};
  int64_t saved = stream_.Position();
  int64_t found = -1;
  // Consecutive chunks overlap by 3 bytes so that a signature across a chunk edge is seen.
  for (int64_t at = From; found < 0 && Load(at); at = chunkStart_ + static_cast<int64_t>(chunk_.size()) - 3) {
    const uint8_t* begin = chunk_.data() + (at - chunkStart_);
    const uint8_t* end = chunk_.data() + chunk_.size();
    const uint8_t* hit = std::search(begin, end, bytes, bytes + 4);
    if (hit != end) found = chunkStart_ + (hit - chunk_.data());
    if (static_cast<int64_t>(chunk_.size()) < kChunk) break;  // the stream ended in this chunk
  }
  stream_.SetPosition(saved);
  return found;
}
