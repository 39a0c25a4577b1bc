#include "ui/font.h"

// OnChange fires once, after all five fields are copied; the listener itself is not copied.
void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  charset_ = other.charset_;
  style_ = other.style_;
  color_ = other.color_;
  if (OnChange) OnChange();
}
