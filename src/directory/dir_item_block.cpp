/*
 * Makes one allocation of value-constructed TDirItem slots, aligned to the large-page size once
 * the block reaches it, and destroys and frees them with that same alignment.
 */
#include "directory/dir_item_block.h"

#include <memory>
#include <new>
#include <utility>

#include "platform/large_pages.h"

namespace {

std::size_t Alignment(std::size_t bytes) {
  return bytes >= kLargePageSize ? kLargePageSize : alignof(TDirItem);
}

}  // namespace

TDirItemBlock::TDirItemBlock(std::size_t count) : count_(count) {
  const std::size_t bytes = count * sizeof(TDirItem);
  void* raw = ::operator new(bytes, std::align_val_t{Alignment(bytes)});
  if (bytes >= kLargePageSize) AdviseLargePages(raw, bytes);
  items_ = static_cast<TDirItem*>(raw);
  try {
    // If building a slot throws, the slots already built are destroyed by the algorithm, and the
    // raw memory is freed here before rethrowing.
    std::uninitialized_value_construct_n(items_, count_);
  } catch (...) {
    ::operator delete(raw, std::align_val_t{Alignment(bytes)});
    throw;
  }
}

TDirItemBlock::TDirItemBlock(TDirItemBlock&& other) noexcept
    : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)) {}

TDirItemBlock::~TDirItemBlock() {
  // A moved-from block holds no items and frees nothing.
  if (!items_) return;
  std::destroy_n(items_, count_);
  ::operator delete(items_, std::align_val_t{Alignment(count_ * sizeof(TDirItem))});
}
