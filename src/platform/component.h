// Components: a name and an owner. The owner destroys what it owns when it is destroyed; a
// component destroyed first leaves its owner's list.
#pragma once
#include <vector>

#include "platform/text.h"

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Component(int i) const { return components_[i]; }

 private:
  String name_;
  TComponent* owner_;
  std::vector<TComponent*> components_;
};
