// Main menus: a tree of items with captions and click handlers. The menu belongs to a form
// and is drawn as the form's menu bar.
#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/text.h"
#include "ui/types.h"

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

  const String& Caption() const { return caption_; }
  void SetCaption(const String& v) { caption_ = v; }
  // Adds a sub-item; the items stay owned by their owner component.
  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  void Click() {
    if (OnClick) OnClick(this);
  }

  TNotifyEvent OnClick;

 private:
  String caption_;
  std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* owner) : TComponent(owner) {}

  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }

 private:
  std::vector<TMenuItem*> items_;
};
