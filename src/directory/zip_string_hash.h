// TZipStringHash: a chained hash table from text keys to positions. Keys may repeat; a new node
// goes to the head of its chain, so a lookup finds the most recently added value of a key.
//
//   TZipStringHash hash(1000);
//   hash.Add(u"readme.txt", 0);
//   hash.ValueOf(u"readme.txt");   // 0; -1 for a missing key
//
// The nodes live in one pool and link by index: filling and clearing a table of a million keys
// costs no allocation per node, and a chain of equal keys frees without recursion.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text.h"

struct THashItem {
  int32_t Next;  // pool index of the next node of the same bucket, or THashItem::kNone
  uint32_t Hash;  // KeyHash of Key, compared before the key itself
  String Key;
  int32_t Value;

  static constexpr int32_t kNone = -1;
};

class TZipStringHash {
 public:
  explicit TZipStringHash(uint32_t aSize);
  virtual ~TZipStringHash() = default;

  void Add(const String& Key, int32_t Value);
  // Value of the first node with exactly this key, or -1.
  int32_t ValueOf(std::u16string_view Key) const;
  // Sets the value of that first node; false when there is none.
  bool Modify(std::u16string_view Key, int32_t Value);
  // Unlinks that first node, if any.
  void Remove(std::u16string_view Key);
  // Frees every node; the buckets stay.
  void Clear();

  uint32_t Size() const { return static_cast<uint32_t>(Buckets.size()); }

  // Rotate left by 2, exclusive-or each UTF-16 code unit; the bucket is this modulo Size.
  virtual uint32_t KeyHash(std::u16string_view Key) const;

 private:
  // The link that points at the first node with Key: a bucket head or a node's Next.
  const int32_t& LinkTo(std::u16string_view Key) const;
  int32_t& LinkTo(std::u16string_view Key);

  std::vector<int32_t> Buckets;  // first node of each chain, or kNone
  std::vector<THashItem> Nodes;
  int32_t FreeNodes = THashItem::kNone;  // removed nodes, linked through Next, for reuse
};
