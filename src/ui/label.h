// A text label. With AutoSize it takes the size of its text (of one space when empty, so an
// empty label keeps the height of a line).
#pragma once
#include "ui/control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner) : TControl(owner) {}

  void SetCaption(const String& v) override;
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);

 protected:
  void FontChanged() override;

 private:
  void AdjustBounds();
  bool autoSize_ = false;
};
