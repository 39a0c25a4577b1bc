#include "app/pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

// A picture whose every pixel comes from paint(x, y).
TPicture Paint(int width, int height, const std::function<uint32_t(int, int)>& paint) {
  TPicture picture{width, height, {}};
  picture.argb.reserve(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.argb.push_back(paint(x, y));
  return picture;
}

// Inside a rectangle of the given size with rounded corners of radius r.
bool InRoundedRect(int x, int y, int width, int height, int r) {
  int cx = std::clamp(x, r, width - 1 - r);
  int cy = std::clamp(y, r, height - 1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// On the stroke of a letter Z drawn in the box [m, size - m).
bool OnLetterZ(int x, int y, int size, int m, int thickness) {
  int last = size - 1 - m;
  if (x < m || x > last || y < m || y > last) return false;
  if (y < m + thickness || y > last - thickness) return true;
  int diagonalX = last - (y - m);  // from the top right corner to the bottom left one
  return std::abs(x - diagonalX) < thickness;
}

uint32_t Blend(double t, uint32_t from, uint32_t to) {
  auto channel = [t](uint32_t a, uint32_t b, int shift) {
    return static_cast<int>(((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t);
  };
  return Argb(255, channel(from, to, 16), channel(from, to, 8), channel(from, to, 0));
}

constexpr uint32_t kDeepBlue = Argb(255, 22, 56, 120);
constexpr uint32_t kOrange = Argb(255, 240, 140, 30);
constexpr uint32_t kWhite = Argb(255, 255, 255, 255);
constexpr uint32_t kClear = Argb(0, 0, 0, 0);

// The maker's mark: a white Z on a blue-to-orange tile.
TPicture Mark(int size) {
  return Paint(size, size, [size](int x, int y) {
    if (!InRoundedRect(x, y, size, size, size / 6)) return kClear;
    if (OnLetterZ(x, y, size, size / 4, std::max(2, size / 10))) return kWhite;
    return Blend(static_cast<double>(x + y) / (2 * size), kDeepBlue, kOrange);
  });
}

}  // namespace

TPicture ProgramIcon() { return Mark(32); }

TPicture ProductPicture() { return Mark(120); }

TPicture ChannelGlyph() {
  constexpr int kWidth = 34, kHeight = 24;
  return Paint(kWidth, kHeight, [](int x, int y) {
    if (!InRoundedRect(x, y, kWidth, kHeight, 6)) return kClear;
    // The play triangle, pointing right, in the middle.
    int dy = std::abs(y - kHeight / 2);
    bool inTriangle = x >= 13 && x <= 23 && dy <= (23 - x) * 6 / 10;
    return inTriangle ? kWhite : Argb(255, 220, 30, 30);
  });
}
