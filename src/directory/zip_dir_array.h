// TZipDirArray: the loaded central directory, items in directory order, with a name index that
// finds an item by its name (A to Z folded) without a scan.
//
//   TZipDirArray dir;
//   dir.SetCount(entries);                 // once, before the items are filled
//   dir.GetItemPtr(i)->CentralDir = ...;
//   dir.SetItemName(i, name);              // in index order
//   int itemNo;
//   if (dir.FileExists(u"README.TXT", itemNo)) ...
//
// Storage grows in steps that double from 1000 up to 10000 items; a single jump past the
// capacity allocates exactly what was asked. A PDirItem stays valid until the capacity changes.
// Every failure raises EZipException and leaves the array and its index unchanged.
#pragma once
#include <cstdint>
#include <vector>

#include "directory/dir_item.h"
#include "directory/dir_item_block.h"
#include "directory/zip_hashed_string_list.h"

class TZipDirArray {
 public:
  int Count() const { return ItemCount; }
  void SetCount(int Value);
  int Capacity() const { return AllocItemCount; }

  // A copy whose extra-block data is shared with the stored item.
  TDirItem GetItem(int Index) const;
  // Stores a copy of Value with its own extra-block data and indexes its name at Index.
  void SetItem(int Index, const TDirItem& Value);
  PDirItem GetItemPtr(int Index);
  void DeleteItem(int Index);
  // Renames item Index; its current name must be indexed at Index or not at all.
  void SetItemName(int Index, const String& Name);

  // Empties items 0 to Count - 1 and the name index; the storage is kept for reuse.
  void Clear();
  void ClearTags();
  bool FileExists(const String& FileName, int& ItemNo);
  void Assign(const TZipDirArray& da);
  void Append(const TZipDirArray& da);

  const TZipHashedStringList& ItemNames() const { return FItemNamesList; }

 private:
  static constexpr int32_t kFirstAllocBy = 500;
  static constexpr int32_t kMaxAllocBy = 10000;

  // Slots come in fixed chunks: growth adds chunks and never moves a stored item. The chunks of
  // one growth step share one block.
  static constexpr int kChunkShift = 8;
  static constexpr int kChunkSize = 1 << kChunkShift;

  void Grow(int Value);
  void CheckIndex(int Index, int nativeErr) const;
  TDirItem& Slot(int Index) { return FChunks[Index >> kChunkShift][Index & (kChunkSize - 1)]; }
  const TDirItem& Slot(int Index) const { return FChunks[Index >> kChunkShift][Index & (kChunkSize - 1)]; }

  std::vector<TDirItemBlock> FItems;
  std::vector<TDirItem*> FChunks;
  TZipHashedStringList FItemNamesList;
  int32_t AllocBy = kFirstAllocBy;
  int32_t AllocItemCount = 0;
  int32_t ItemCount = 0;
};
