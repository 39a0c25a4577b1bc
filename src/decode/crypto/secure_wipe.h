// Erasing secrets. A plain memset before a buffer dies may be dropped by the optimiser; the
// barrier below keeps it. Buffers that hold keys are SecureBytes, which wipe themselves when freed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

inline void SecureWipe(void* data, size_t size) {
  std::memset(data, 0, size);
  asm volatile("" : : "r"(data) : "memory");
}

template <typename T>
void SecureWipe(T& object) {
  SecureWipe(&object, sizeof object);
}

template <typename T>
struct WipingAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = WipingAllocator<U>;
  };
  WipingAllocator() = default;
  template <typename U>
  WipingAllocator(const WipingAllocator<U>&) {}

  void deallocate(T* p, size_t n) {
    SecureWipe(p, n * sizeof(T));
    std::allocator<T>::deallocate(p, n);
  }
};

using SecureBytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;
