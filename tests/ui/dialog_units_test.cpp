/*
 * Checks dialog-unit conversion against the scripted backend's font metrics. A dialog unit is a
 * quarter of the average character width horizontally and an eighth of its height vertically,
 * rounded to the nearest pixel, with halves rounding up.
 */
#include "ui/dialog_units.h"

#include <gtest/gtest.h>

#include "ui/scripted/scripted_backend.h"

namespace {

TEST(DialogUnits, AverageCharSizeIsTheLettersWidthOver52AndTheirHeight) {
  TScriptedBackend script;  // each letter is (11 + 1) / 2 = 6 pixels wide, 13 high
  TBackendScope use(script);
  TFont tahoma;
  EXPECT_EQ(AverageCharSize(tahoma), (TSize{6, 13}));
}

struct UnitsCase {
  int units;
  TSize measure;
  int horizontal;
  int vertical;
};

class DialogUnitsRounding : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(DialogUnitsRounding, RoundsToTheNearestPixel) {
  const UnitsCase& c = GetParam();
  EXPECT_EQ(HorzDialogUnits(c.units, c.measure), c.horizontal);
  EXPECT_EQ(VertDialogUnits(c.units, c.measure), c.vertical);
}

// Each expected value is units × width / 4 and units × height / 8, rounded. For example, 41 × 7 /
// 4 = 71.75 gives 72, and 41 × 16 / 8 = 82.
INSTANTIATE_TEST_SUITE_P(Table, DialogUnitsRounding,
                         ::testing::Values(UnitsCase{180, {6, 13}, 270, 293},  // 292.5 rounds up
                                           UnitsCase{63, {6, 13}, 95, 102},    // 94.5 up, 102.375 down
                                           UnitsCase{41, {7, 16}, 72, 82},     // 71.75 up
                                           UnitsCase{14, {6, 13}, 21, 23},     // 22.75 up
                                           UnitsCase{0, {6, 13}, 0, 0}));

}  // namespace
