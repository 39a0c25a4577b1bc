/*
 * Keeps directory items in fixed chunks of 256 slots reached through FChunks, and keeps each
 * item's lower-case name in FItemNamesList at the item's own position, so FileExists answers
 * through the list's hash index. SetCount and Grow provide the storage. SetItem and SetItemName
 * keep each slot and its name entry in step, and DeleteItem shifts both down together. A bad index
 * or an out-of-order name raises EZipException with one of the native codes below.
 */
#include "directory/zip_dir_array.h"

#include <algorithm>

#include "archiver/zip_exception.h"
#include "extract/names.h"

namespace {

// Native errors of the array.
constexpr int kSetItemIndex = 1;
constexpr int kGetItemIndex = 2;
constexpr int kGetItemPtrIndex = 3;
constexpr int kDeleteItemIndex = 4;
constexpr int kNameListTooShort = 58;
constexpr int kNameIndexedElsewhere = 59;

}  // namespace

void TZipDirArray::CheckIndex(int Index, int nativeErr) const {
  if (Index < 0 || Index >= ItemCount) throw EZipException(nativeErr, nullptr);
}

void TZipDirArray::SetCount(int Value) {
  // A negative count is treated as 0, which releases all storage; a smaller positive count keeps
  // the capacity and leaves the name list untouched.
  Value = std::max(Value, 0);
  if (Value > AllocItemCount) {
    Grow(Value);
  } else if (Value == 0) {
    FItems = std::vector<TDirItemBlock>();
    FChunks = std::vector<TDirItem*>();
    AllocItemCount = 0;
  }
  ItemCount = Value;
}

void TZipDirArray::Grow(int Value) {
  // The step doubles on each growth and stops at kMaxAllocBy: 1000, 2000, 4000, 8000, then 10000.
  AllocBy = std::min(AllocBy * 2, kMaxAllocBy);
  int64_t stepped = int64_t{AllocItemCount} + AllocBy;
  // From empty, SetCount(300) gives a capacity of 0 + 1000 = 1000, spread over (1000 + 255) / 256
  // = 4 chunks; SetCount(5000) gives exactly 5000.
  int32_t capacity = stepped > Value ? static_cast<int32_t>(stepped) : Value;
  int64_t chunks = (int64_t{capacity} + kChunkSize - 1) / kChunkSize;
  // Capacity only grows here, so chunks is never below FChunks.size(); added is zero when the
  // existing chunks already cover the new capacity.
  size_t added = static_cast<size_t>(chunks) - FChunks.size();
  if (added > 0) {
    FChunks.reserve(chunks);
    FItems.emplace_back(added * kChunkSize);
    for (size_t i = 0; i < added; ++i) FChunks.push_back(FItems.back().Items() + i * kChunkSize);
  }
  AllocItemCount = capacity;
  FItemNamesList.Reserve(capacity);
}

TDirItem TZipDirArray::GetItem(int Index) const {
  CheckIndex(Index, kGetItemIndex);
  return Slot(Index);
}

PDirItem TZipDirArray::GetItemPtr(int Index) {
  CheckIndex(Index, kGetItemPtrIndex);
  return &Slot(Index);
}

void TZipDirArray::SetItem(int Index, const TDirItem& Value) {
  CheckIndex(Index, kSetItemIndex);
  // Names must be set in index order: with 3 names stored, Index 3 appends a name, Index 1
  // replaces one, and Index 5 raises 58 because it would leave a gap.
  if (FItemNamesList.Count() < Index) throw EZipException(kNameListTooShort, nullptr);
  String key = LowerCaseAscii(Value.Name);
  if (Index < FItemNamesList.Count())
    FItemNamesList.Update(Index, key);
  else
    FItemNamesList.Add(key);
  TDirItem& slot = Slot(Index);
  slot = Value;
  // Gives the stored item its own copy of each extra-field block, so it does not share that data
  // with Value.
  for (auto& block : slot.ExtraFields) block = DuplicateBlock(block);
}

void TZipDirArray::DeleteItem(int Index) {
  CheckIndex(Index, kDeleteItemIndex);
  // Position Index holds this item's name; looking the name up instead could hit another
  // position when the item is not yet named.
  if (Index < FItemNamesList.Count()) FItemNamesList.Delete(Index);
  // Later items move down one place, in step with the name list's Delete, so position i still
  // names item i; the freed last slot is reset.
  for (int i = Index; i + 1 < ItemCount; ++i) Slot(i) = std::move(Slot(i + 1));
  Slot(--ItemCount) = TDirItem();
}

void TZipDirArray::SetItemName(int Index, const String& Name) {
  CheckIndex(Index, kGetItemPtrIndex);
  TDirItem& item = Slot(Index);
  // The item's current name must be indexed at Index or not at all. During a load an item is still
  // unnamed, its empty name is not found, and Add lands at Index only if earlier items were named
  // in order.
  int j = FItemNamesList.IndexOf(item.Name);
  if (j >= 0 && j != Index) throw EZipException(kNameIndexedElsewhere, nullptr);
  if (j < 0)
    FItemNamesList.Add(LowerCaseAscii(Name));
  else
    FItemNamesList.Update(j, LowerCaseAscii(Name));
  item.Name = Name;
}

void TZipDirArray::Clear() {
  // Only the used slots are reset; the chunks stay allocated for reuse.
  for (int i = 0; i < ItemCount; ++i) Slot(i) = TDirItem();
  ItemCount = 0;
  FItemNamesList.Clear();
}

void TZipDirArray::ClearTags() {
  for (int i = 0; i < ItemCount; ++i) Slot(i).Tagged = false;
}

bool TZipDirArray::FileExists(const String& FileName, int& ItemNo) {
  ItemNo = FItemNamesList.IndexOf(FileName);
  return ItemNo >= 0;
}

void TZipDirArray::Assign(const TZipDirArray& da) {
  // Without this guard, Clear would empty the source before Append reads it.
  if (&da == this) return;
  Clear();
  Append(da);
}

void TZipDirArray::Append(const TZipDirArray& da) {
  int n = ItemCount;
  int added = da.ItemCount;
  // Grows first, then stores each item with SetItem in order, so every new name is appended at its
  // item's position.
  SetCount(n + added);
  for (int i = 0; i < added; ++i) SetItem(n + i, da.Slot(i));
}
