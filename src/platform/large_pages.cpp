#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

void AdviseLargePages(void* start, std::size_t length) {
  auto first = (reinterpret_cast<std::uintptr_t>(start) + kLargePageSize - 1) & ~(kLargePageSize - 1);
  auto end = (reinterpret_cast<std::uintptr_t>(start) + length) & ~(kLargePageSize - 1);
  // A refusal (no transparent huge pages in this kernel) only costs the faults of small pages.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
