// TIsalInflater: the raw deflate data of one entry through ISA-L's inflate, several times
// zlib's speed on this project's machines. Used as TZlibInflater is:
//
//   TIsalInflater z;
//   z.Init();
//   z.SetInput(data, n); z.SetOutput(out, room);
//   TInflateStatus s = z.Inflate();
#pragma once
#include <isa-l/igzip_lib.h>

#include <cstdint>

#include "decode/inflate_status.h"

class TIsalInflater {
 public:
  bool Init();
  void SetInput(uint8_t* Data, uint32_t Count);
  void SetOutput(uint8_t* Data, uint32_t Room);
  TInflateStatus Inflate();

  uint32_t InputLeft() const { return state_.avail_in; }
  uint32_t OutputRoom() const { return state_.avail_out; }
  int64_t TotalOut() const { return totalOut_; }

 private:
  inflate_state state_;  // holds its own decoding tables and window: no allocation
  int64_t totalOut_ = 0;  // ISA-L counts in 32 bits; an entry may be larger
};
