// Explicit byte orders for the crypto code: the standards fix them, the host does not.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// These are compiler builtins. The overloads choose the width from the argument, so the templates
// below work for uint32_t and uint64_t only.
inline uint32_t ByteSwap(uint32_t v) { return __builtin_bswap32(v); }
inline uint64_t ByteSwap(uint64_t v) { return __builtin_bswap64(v); }

template <typename T>
T LoadBigEndian(const uint8_t* p) {
  T value;
  // memcpy reads from any alignment without breaking aliasing rules; p must hold sizeof(T) bytes.
  std::memcpy(&value, p, sizeof value);
  return std::endian::native == std::endian::big ? value : ByteSwap(value);
}

template <typename T>
T LoadLittleEndian(const uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return std::endian::native == std::endian::little ? value : ByteSwap(value);
}

template <typename T>
void StoreBigEndian(uint8_t* p, T value) {
  // The swap is compiled in only where the host order differs from the target order.
  if constexpr (std::endian::native != std::endian::big) value = ByteSwap(value);
  std::memcpy(p, &value, sizeof value);
}

template <typename T>
void StoreLittleEndian(uint8_t* p, T value) {
  if constexpr (std::endian::native != std::endian::little) value = ByteSwap(value);
  std::memcpy(p, &value, sizeof value);
}
