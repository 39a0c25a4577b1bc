// Sets a variable for the life of a scope and gives it back its old value on every way out.
//
//   TSavedValue keep(arc.FOpenCorruptedArchives, false);  // restored when keep goes
#pragma once
#include <utility>

template <class T>
class TSavedValue {
 public:
  TSavedValue(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
  ~TSavedValue() { variable_ = std::move(saved_); }
  TSavedValue(const TSavedValue&) = delete;
  TSavedValue& operator=(const TSavedValue&) = delete;

 private:
  T& variable_;
  T saved_;
};
