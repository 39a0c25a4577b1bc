// TZipHashedStringList: a string list whose lookups go through hash indexes instead of a scan.
// Lookups ignore the case of A to Z only: every key is the LowerCaseAscii form of its string.
// The value index maps whole strings to positions; the name index maps the text before the
// first "=" to positions. An index is built at the first lookup, kept in step by Add, Update and
// Clear, and rebuilt at the next lookup after Delete. The list counts its empty strings, so
// that the lookup of an unnamed directory item's name, made for every item while a directory
// loads, needs no index while no name is empty.
#pragma once
#include <memory>

#include "directory/zip_string_hash.h"
#include "platform/string_list.h"

class TZipHashedStringList : public TStringList {
 public:
  // The value index at least this many buckets when built.
  static constexpr uint32_t kMinValueBuckets = 1000;
  // More strings per bucket than this and the value index is discarded, to be rebuilt with
  // one bucket per string.
  static constexpr int kMaxStringsPerBucket = 5;
  static constexpr uint32_t kNameBuckets = 256;

  int Add(const String& S) override;
  // Replaces the string at Index and keeps the value index in step.
  void Update(int Index, const String& NewValue);
  // Writing past the indexes would leave them stale: use Update.
  void Put(int Index, const String& S) = delete;
  void Delete(int Index) override;
  void Clear() override;
  int IndexOf(const String& S) override;
  int IndexOfName(const String& Name) override;

  // The value index as it stands (null until the first lookup or after a discard).
  const TZipStringHash* ValueHash() const { return FValueHash.get(); }

 private:
  void UpdateValueHash();
  void UpdateNameHash();

  std::unique_ptr<TZipStringHash> FValueHash;
  std::unique_ptr<TZipStringHash> FNameHash;
  bool FValueHashValid = false;
  bool FNameHashValid = false;
  int FEmptyStrings = 0;
};
