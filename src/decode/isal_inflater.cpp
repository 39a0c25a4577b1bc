#include "decode/isal_inflater.h"

bool TIsalInflater::Init() {
  isal_inflate_init(&state_);  // raw deflate, 32 KiB window, no checksum
  totalOut_ = 0;
  return true;
}

void TIsalInflater::SetInput(uint8_t* Data, uint32_t Count) {
  state_.next_in = Data;
  state_.avail_in = Count;
}

void TIsalInflater::SetOutput(uint8_t* Data, uint32_t Room) {
  state_.next_out = Data;
  state_.avail_out = Room;
}

// Bytes after the final block are left alone, as zlib leaves them.
TInflateStatus TIsalInflater::Inflate() {
  if (state_.block_state == ISAL_BLOCK_FINISH) return TInflateStatus::Ended;
  uint32_t before = state_.total_out;
  int rc = isal_inflate(&state_);
  totalOut_ += state_.total_out - before;
  if (rc < 0) return TInflateStatus::Failed;
  return state_.block_state == ISAL_BLOCK_FINISH ? TInflateStatus::Ended : TInflateStatus::More;
}
