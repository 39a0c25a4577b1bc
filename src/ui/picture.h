// A picture held as 32-bit ARGB pixels, row by row from the top; backends turn it into their
// own image type.
#pragma once
#include <cstdint>
#include <vector>

struct TPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  bool Empty() const { return argb.empty(); }
};
