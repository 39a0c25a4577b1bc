// Dialog units: sizes of dialogs built at run time, measured from their font. A horizontal unit
// is a quarter of the average width of the letters A-Z and a-z, a vertical unit an eighth of
// their height.
#pragma once
#include "ui/font.h"
#include "ui/types.h"

// Average letter width (total width of the 52 letters divided by 52) and letter height.
TSize AverageCharSize(const TFont& font);
// n units in pixels, rounded to the nearest pixel.
int HorzDialogUnits(int n, const TSize& measure);
int VertDialogUnits(int n, const TSize& measure);
