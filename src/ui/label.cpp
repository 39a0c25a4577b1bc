/*
 * Keeps an auto-sized label's box matched to the measured extent of its caption.
 */
#include "ui/label.h"

void TLabel::SetCaption(const String& v) {
  TControl::SetCaption(v);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool v) {
  // Turning AutoSize on resizes at once; turning it off keeps the current box.
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::FontChanged() {
  AdjustBounds();
  TControl::FontChanged();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  TSize size = Backend().TextExtent(Font(), Caption().empty() ? String(u" ") : Caption());
  SetWidth(size.cx);
  SetHeight(size.cy);
}
