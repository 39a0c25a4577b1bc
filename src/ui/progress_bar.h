// A progress bar over the range Min..Max.
#pragma once
#include "ui/control.h"

class TProgressBar : public TControl {
 public:
  explicit TProgressBar(TComponent* owner) : TControl(owner) {}

  int Min() const { return min_; }
  int Max() const { return max_; }
  // Sets both ends and notifies even when nothing changed; Position is stored as given and is not
  // clamped to the range here.
  void SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    Changed();
  }
  int Position() const { return position_; }
  void SetPosition(int v) { Set(position_, v); }

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};
