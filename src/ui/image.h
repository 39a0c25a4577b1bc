// A picture on a form, drawn at its natural size or stretched to the control's box.
#pragma once
#include "ui/control.h"
#include "ui/picture.h"

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner) : TControl(owner) {}

  const TPicture& Picture() const { return picture_; }
  void SetPicture(TPicture picture) {
    picture_ = std::move(picture);
    Changed();
  }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { Set(stretch_, v); }

 private:
  TPicture picture_;
  bool stretch_ = false;
};
