/*
 * Keeps the nodes of a chained hash table in one pool indexed by position. LinkTo walks a chain
 * and returns the link that points at the first matching node; ValueOf, Modify and Remove all
 * build on it. Add places each new node at the head of its bucket and takes a slot from the free
 * list before growing the pool. Remove puts the unlinked node on the free list that FreeNodes
 * heads.
 */
#include "directory/zip_string_hash.h"

#include <algorithm>
#include <bit>
#include <utility>

// At least one bucket: an empty table would leave no bucket to compute a key's place in.
TZipStringHash::TZipStringHash(uint32_t aSize) : Buckets(std::max<uint32_t>(aSize, 1), THashItem::kNone) {}

uint32_t TZipStringHash::KeyHash(std::u16string_view Key) const {
  uint32_t hash = 0;
  // For "ab": 0 ^ 97 = 97, then rotl(97, 2) = 388 and 388 ^ 98 = 486.
  for (char16_t c : Key) hash = std::rotl(hash, 2) ^ c;
  return hash;
}

const int32_t& TZipStringHash::LinkTo(std::u16string_view Key) const {
  uint32_t hash = KeyHash(Key);
  const int32_t* link = &Buckets[hash % Size()];
  while (*link != THashItem::kNone) {
    const THashItem& node = Nodes[*link];
    // The stored hash is compared first, so most nodes are skipped without a string comparison.
    if (node.Hash == hash && node.Key == Key) break;
    link = &node.Next;
  }
  // When the key is missing, this is the kNone link at the end of the chain, which Remove checks
  // for.
  return *link;
}

int32_t& TZipStringHash::LinkTo(std::u16string_view Key) {
  // Reuses the const walk; the cast refers back to a member of this non-const object.
  return const_cast<int32_t&>(std::as_const(*this).LinkTo(Key));
}

void TZipStringHash::Add(const String& Key, int32_t Value) {
  uint32_t hash = KeyHash(Key);
  int32_t& head = Buckets[hash % Size()];
  THashItem node{head, hash, Key, Value};
  if (FreeNodes == THashItem::kNone) {
    head = static_cast<int32_t>(Nodes.size());
    Nodes.push_back(std::move(node));
  } else {
    // Pops the head of the free list, whose Next becomes the new head.
    head = std::exchange(FreeNodes, Nodes[FreeNodes].Next);
    Nodes[head] = std::move(node);
  }
}

int32_t TZipStringHash::ValueOf(std::u16string_view Key) const {
  int32_t found = LinkTo(Key);
  return found == THashItem::kNone ? -1 : Nodes[found].Value;
}

bool TZipStringHash::Modify(std::u16string_view Key, int32_t Value) {
  int32_t found = LinkTo(Key);
  if (found != THashItem::kNone) Nodes[found].Value = Value;
  return found != THashItem::kNone;
}

void TZipStringHash::Remove(std::u16string_view Key) {
  int32_t& link = LinkTo(Key);
  if (link == THashItem::kNone) return;
  int32_t removed = link;
  THashItem& node = Nodes[removed];
  link = node.Next;
  // Frees the key's text; the node stays in the pool until Add reuses it.
  node.Key = String();
  node.Next = std::exchange(FreeNodes, removed);
}

void TZipStringHash::Clear() {
  std::fill(Buckets.begin(), Buckets.end(), THashItem::kNone);
  // Clearing the pool invalidates every node index, so the free list is emptied with it.
  Nodes.clear();
  FreeNodes = THashItem::kNone;
}
