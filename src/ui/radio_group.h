// A framed group of radio items, one column; exactly the item ItemIndex is selected
// (-1: none).
#pragma once
#include <vector>

#include "ui/control.h"

class TRadioGroup : public TControl {
 public:
  explicit TRadioGroup(TComponent* owner) : TControl(owner) {}

  const std::vector<String>& Items() const { return items_; }
  void SetItems(std::vector<String> items) { Set(items_, items); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int v) { Set(itemIndex_, v); }

 private:
  std::vector<String> items_;
  int itemIndex_ = -1;
};
