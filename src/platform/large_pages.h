// Memory that is filled at once and kept: a hint that lets the system back it with large pages.
#pragma once
#include <cstddef>

// Large pages cover aligned runs of this many bytes.
constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

// Asks for large pages over the aligned runs inside [start, start + length), before the memory
// is first written. Only a hint: nothing changes where the system has no such pages.
void AdviseLargePages(void* start, std::size_t length);
