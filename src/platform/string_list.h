// An ordered list of text lines (mask lists, name lists). Derived lists may keep indexes.
#pragma once
#include <vector>

#include "platform/text.h"

class TStringList {
 public:
  virtual ~TStringList() = default;

  virtual int Add(const String& s);
  virtual void Delete(int index);
  virtual void Clear();
  virtual int IndexOf(const String& s);
  virtual int IndexOfName(const String& name);

  int Count() const { return static_cast<int>(strings_.size()); }
  // Room for this many strings without reallocation.
  void Reserve(int capacity) { strings_.reserve(static_cast<size_t>(capacity)); }
  const String& operator[](int index) const { return strings_.at(index); }
  const String& Get(int index) const { return strings_.at(index); }
  void Put(int index, const String& s) { strings_.at(index) = s; }
  void Assign(const TStringList& other);
  const std::vector<String>& Lines() const { return strings_; }

 protected:
  std::vector<String> strings_;
};
