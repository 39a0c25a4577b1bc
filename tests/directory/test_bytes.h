// Little-endian byte building for hand-made records, independent of the engine's readers.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Appends each (value, width) pair least significant byte first.
inline Bytes Le(std::initializer_list<std::pair<uint64_t, int>> fields) {
  Bytes out;
  for (auto [value, width] : fields)
    for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return out;
}

inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
