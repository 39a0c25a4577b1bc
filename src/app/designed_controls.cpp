#include "app/designed_controls.h"

void SetCaptionFont(TControl& control, int height, TFontStyles style) {
  TFont& font = control.Font();
  font.SetName(u"Times New Roman");
  font.SetCharset(RUSSIAN_CHARSET);
  font.SetHeight(height);
  font.SetStyle(style);
}
