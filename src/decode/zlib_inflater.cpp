#include "decode/zlib_inflater.h"

#include "platform/exception.h"

namespace {

// RFC 1950 header for the raw deflate data of an entry (0x78 0x01 as zlib reads it, first byte
// lowest): deflate, 32 KiB window, no preset dictionary, valid check bits. The data has no
// Adler-32 trailer, so zlib rarely reaches the end of its stream; the entry ends when its stored
// bytes are used up, and the CRC-32 is the check.
constexpr int kZlibHeaderBits = 16;
constexpr int kZlibHeader = 0x0178;

}  // namespace

TZlibInflater::~TZlibInflater() {
  if (initialised_) inflateEnd(&stream_);
}

bool TZlibInflater::Init() {
  int rc = inflateInit2(&stream_, MAX_WBITS);
  if (rc < 0) throw EDecompressionError(u"error");
  initialised_ = rc == Z_OK;
  if (!initialised_) return false;
  // The header promises an Adler-32 the entry never carries, so zlib need not compute one.
  inflateValidate(&stream_, 0);
  return inflatePrime(&stream_, kZlibHeaderBits, kZlibHeader) == Z_OK;
}

void TZlibInflater::SetInput(uint8_t* Data, uint32_t Count) {
  stream_.next_in = Data;
  stream_.avail_in = Count;
}

void TZlibInflater::SetOutput(uint8_t* Data, uint32_t Room) {
  stream_.next_out = Data;
  stream_.avail_out = Room;
}

TInflateStatus TZlibInflater::Inflate() {
  int rc = inflate(&stream_, Z_NO_FLUSH);
  if (rc == Z_STREAM_END) return TInflateStatus::Ended;
  // Z_BUF_ERROR with all input used means only that more input is needed.
  if (rc >= 0 || (rc == Z_BUF_ERROR && stream_.avail_in == 0)) return TInflateStatus::More;
  return TInflateStatus::Failed;
}
