/*
 * Gives every window the same look: captions get a fixed face, a Cyrillic charset, a height and a
 * style, and forms get a name, caption, client size, border, a screen-centred position and a
 * default font.
 */
#include "app/designed_controls.h"

void SetCaptionFont(TControl& control, int height, TFontStyles style) {
  TFont& font = control.Font();
  font.SetName(u"Times New Roman");
  // The Cyrillic charset is needed for the Cyrillic caption texts to draw.
  font.SetCharset(RUSSIAN_CHARSET);
  font.SetHeight(height);
  font.SetStyle(style);
}

void DesignForm(TForm& form, const String& name, const String& caption, int clientWidth, int clientHeight,
                TBorderStyle border) {
  form.SetName(name);
  form.SetCaption(caption);
  form.SetClientSize(clientWidth, clientHeight);
  form.SetBorderStyle(border);
  form.SetPosition(poScreenCenter);
  form.Font().SetName(u"Tahoma");
  form.Font().SetHeight(11);
}
