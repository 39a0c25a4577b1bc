#include "directory/zip_hashed_string_list.h"

#include <algorithm>

#include "extract/names.h"

namespace {

String KeyOf(std::u16string_view s) { return LowerCaseAscii(s); }

// The rotate-and-xor hash of TZipStringHash keeps barely 16 bits of entropy for names of
// letters and digits: a million names of one archive share some 20,000 values, and chains grow
// with the directory. The name indexes spread keys with FNV-1a over the code units instead.
class TNameKeyHash : public TZipStringHash {
 public:
  using TZipStringHash::TZipStringHash;

  uint32_t KeyHash(std::u16string_view Key) const override {
    uint32_t hash = 2166136261u;
    for (char16_t c : Key) hash = (hash ^ c) * 16777619u;
    return hash;
  }
};

}  // namespace

int TZipHashedStringList::Add(const String& S) {
  int position = TStringList::Add(S);
  if (S.empty()) ++FEmptyStrings;
  FNameHashValid = false;
  if (!FValueHash) return position;
  if (FValueHashValid) FValueHash->Add(KeyOf(S), position);
  if (static_cast<uint64_t>(Count()) > uint64_t{kMaxStringsPerBucket} * FValueHash->Size()) {
    FValueHash.reset();
    FValueHashValid = false;
  }
  return position;
}

void TZipHashedStringList::Update(int Index, const String& NewValue) {
  String oldKey = KeyOf(Get(Index));
  FEmptyStrings += static_cast<int>(NewValue.empty()) - static_cast<int>(oldKey.empty());
  strings_.at(Index) = NewValue;
  FNameHashValid = false;
  if (!FValueHash) return;
  // With repeated keys the first node of the old key may belong to another position; then
  // the index cannot be patched and is rebuilt at the next lookup.
  if (FValueHash->ValueOf(oldKey) != Index) FValueHashValid = false;
  FValueHash->Remove(oldKey);
  FValueHash->Add(KeyOf(NewValue), Index);
}

void TZipHashedStringList::Delete(int Index) {
  bool empty = Get(Index).empty();
  TStringList::Delete(Index);
  if (empty) --FEmptyStrings;
  FValueHashValid = false;
  FNameHashValid = false;
}

void TZipHashedStringList::Clear() {
  TStringList::Clear();
  FEmptyStrings = 0;
  if (FValueHash) FValueHash->Clear();
  FNameHashValid = false;
}

int TZipHashedStringList::IndexOf(const String& S) {
  if (S.empty() && FEmptyStrings == 0) return -1;
  UpdateValueHash();
  return FValueHash->ValueOf(KeyOf(S));
}

int TZipHashedStringList::IndexOfName(const String& Name) {
  UpdateNameHash();
  return FNameHash->ValueOf(KeyOf(Name));
}

void TZipHashedStringList::UpdateValueHash() {
  if (!FValueHash) {
    FValueHash = std::make_unique<TNameKeyHash>(std::max<uint32_t>(Count(), kMinValueBuckets));
    FValueHashValid = false;
  }
  if (FValueHashValid) return;
  FValueHash->Clear();
  for (int i = 0; i < Count(); ++i) FValueHash->Add(KeyOf(strings_[i]), i);
  FValueHashValid = true;
}

void TZipHashedStringList::UpdateNameHash() {
  if (FNameHashValid) return;
  if (FNameHash)
    FNameHash->Clear();
  else
    FNameHash = std::make_unique<TNameKeyHash>(kNameBuckets);
  for (int i = 0; i < Count(); ++i) {
    auto eq = strings_[i].find(u'=');
    if (eq != String::npos) FNameHash->Add(KeyOf(std::u16string_view(strings_[i]).substr(0, eq)), i);
  }
  FNameHashValid = true;
}
