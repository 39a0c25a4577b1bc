// TNullStream: accepts and drops every write, so decoding can run all its checks without
// keeping the output (testing entries, checking passwords).
//
//   TNullStream sink;
//   archiver.DecodeItemToStream(itemNo, &sink, 0, 0);
//
// Reads report the count asked for and leave the buffer untouched; the position is always 0.
#pragma once
#include "platform/stream.h"

class TNullStream : public TStream {
 public:
  int64_t Read(void*, int64_t count) override { return count; }
  int64_t Write(const void*, int64_t count) override { return count; }
  int64_t Seek(int64_t, TSeekOrigin) override { return 0; }
  void SetSize(int64_t) override {}
};
