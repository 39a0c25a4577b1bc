#include "decode/zlib_inflater.h"

#include "platform/exception.h"

TZlibInflater::~TZlibInflater() {
  if (initialised_) inflateEnd(&stream_);
}

bool TZlibInflater::Init() {
  int rc = inflateInit2(&stream_, MAX_WBITS);
  if (rc < 0) throw EDecompressionError(u"error");
  initialised_ = rc == Z_OK;
  // The synthesised header promises an Adler-32 the entry never carries: the CRC-32 is the
  // check, so zlib need not compute one over every output byte.
  if (initialised_) inflateValidate(&stream_, 0);
  return initialised_;
}

void TZlibInflater::SetInput(uint8_t* Data, uint32_t Count) {
  stream_.next_in = Data;
  stream_.avail_in = Count;
}

void TZlibInflater::SetOutput(uint8_t* Data, uint32_t Room) {
  stream_.next_out = Data;
  stream_.avail_out = Room;
}

int TZlibInflater::Inflate() { return inflate(&stream_, Z_NO_FLUSH); }
