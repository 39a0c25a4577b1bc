/*
 * Implements the list's operations on its protected vector. Lookups scan in order with exact,
 * case-sensitive comparison and return the first match or -1.
 */
#include "platform/string_list.h"

int TStringList::Add(const String& s) {
  strings_.push_back(s);
  return Count() - 1;
}

void TStringList::Delete(int index) { strings_.erase(strings_.begin() + index); }

void TStringList::Clear() { strings_.clear(); }

int TStringList::IndexOf(const String& s) {
  for (int i = 0; i < Count(); ++i)
    if (strings_[i] == s) return i;
  return -1;
}

int TStringList::IndexOfName(const String& name) {
  for (int i = 0; i < Count(); ++i) {
    auto eq = strings_[i].find(u'=');
    // Only the text before the first '=' must equal the name, so "ab=1" does not match "a".
    if (eq != String::npos && strings_[i].compare(0, eq, name) == 0) return i;
  }
  return -1;
}

void TStringList::Assign(const TStringList& other) {
  Clear();
  // Each string goes through the virtual Add, so derived lists can update their indexes.
  for (const auto& s : other.strings_) Add(s);
}
