// Helpers that place a control as a window definition would: owner, name, bounds, caption.
#pragma once
#include "ui/control.h"
#include "ui/form.h"

template <class T>
T* Place(TComponent* owner, const String& name, int left, int top, int width, int height,
         const String& caption = String()) {
  T* control = new T(owner);
  control->SetName(name);
  control->SetBounds(left, top, width, height);
  control->SetCaption(caption);
  return control;
}

// Both windows: centred on the screen, default font Tahoma with characters 11 pixels high.
void DesignForm(TForm& form, const String& name, const String& caption, int clientWidth, int clientHeight,
                TBorderStyle border);

// The Times New Roman (Cyrillic) font the captions use.
void SetCaptionFont(TControl& control, int height, TFontStyles style);
