/*
 * Converts dialog units to pixels from a font's measured average letter size, rounding with
 * integer arithmetic only.
 */
#include "ui/dialog_units.h"

#include "ui/backend.h"

namespace {
// n * numerator / denominator rounded to the nearest integer, halves away from zero.
int MulDiv(int n, int numerator, int denominator) {
  long long product = static_cast<long long>(n) * numerator;
  long long half = denominator / 2;
  // Example: n=1 with cx=6 gives (6+2)/4 = 2, and n=-1 gives (-6-2)/4 = -2, so 1.5 rounds away
  // from zero both ways.
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
}  // namespace

TSize AverageCharSize(const TFont& font) {
  TSize letters = Backend().TextExtent(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {letters.cx / 52, letters.cy};
}

int HorzDialogUnits(int n, const TSize& measure) { return MulDiv(n, measure.cx, 4); }
int VertDialogUnits(int n, const TSize& measure) { return MulDiv(n, measure.cy, 8); }
