// TLeReader: a bounds-checked little-endian cursor over bytes already in memory. Every parse of
// an archive record goes through it, so host byte order and struct padding never leak in and
// no read can pass the end of the bytes it was given.
//
//   TLeReader r(bytes);
//   uint32_t signature = r.U32();
//   std::span<const uint8_t> name = r.Bytes(r.U16());   // raises EReadError when short
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/exception.h"

class TLeReader {
 public:
  explicit TLeReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - pos_; }

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  uint64_t U64() { return Unsigned(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }

  // The next count bytes, as a view into the reader's bytes.
  std::span<const uint8_t> Bytes(size_t count) {
    Require(count);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  // A short record reads like a short stream: the stream layer's read error.
  void Require(size_t count) const {
    if (count > Remaining()) throw EReadError(ReadErrorMessage());
  }

  uint64_t Unsigned(size_t width) {
    uint64_t value = 0;
    auto part = Bytes(width);
    for (size_t i = width; i-- > 0;) value = (value << 8) | part[i];
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};
