// TDirItemBlock: a run of empty TDirItem slots made by one allocation. The slots of a large
// directory are written once, right after they are made; a large block asks for large pages
// first, which spares most of the page faults of filling it.
#pragma once
#include <cstddef>

#include "directory/dir_item.h"

class TDirItemBlock {
 public:
  explicit TDirItemBlock(std::size_t count);
  ~TDirItemBlock();
  TDirItemBlock(TDirItemBlock&& other) noexcept;
  TDirItemBlock(const TDirItemBlock&) = delete;
  TDirItemBlock& operator=(const TDirItemBlock&) = delete;
  TDirItemBlock& operator=(TDirItemBlock&&) = delete;

  TDirItem* Items() const { return items_; }

 private:
  TDirItem* items_;
  std::size_t count_;
};
