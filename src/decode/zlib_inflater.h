// TZlibInflater: the raw deflate data of one entry through zlib, ended on every way out.
//
//   TZlibInflater z;
//   if (!z.Init()) fail();
//   z.SetInput(data, n); z.SetOutput(out, room);
//   TInflateStatus s = z.Inflate();          // Z_NO_FLUSH
#pragma once
#include <zlib.h>

#include <cstdint>

#include "decode/inflate_status.h"

class TZlibInflater {
 public:
  TZlibInflater() = default;
  ~TZlibInflater();
  TZlibInflater(const TZlibInflater&) = delete;
  TZlibInflater& operator=(const TZlibInflater&) = delete;

  // inflateInit with windowBits 15 and a zlib header in front of the data. A negative result
  // raises EDecompressionError ("error").
  bool Init();
  void SetInput(uint8_t* Data, uint32_t Count);
  void SetOutput(uint8_t* Data, uint32_t Room);
  TInflateStatus Inflate();

  uint32_t InputLeft() const { return stream_.avail_in; }
  uint32_t OutputRoom() const { return stream_.avail_out; }
  int64_t TotalOut() const { return static_cast<int64_t>(stream_.total_out); }

 private:
  z_stream stream_{};
  bool initialised_ = false;
};
