// Selection: which entries of the open archive an operation works on. The public search fills a
// caller-owned record one matching entry at a time; tagging marks the entries for the
// processing loop. Masks come either from the call's arguments or from the component's
// FileMasks/ExclusionMasks with Options.SearchAttr, never from both.
//
//   TZipArchiveItem item;
//   for (bool found = zip.FindFirst(u"*.txt", item, 10431, u""); found; found = zip.FindNext(item))
//     Show(item.StoredPath + item.FileName);
#pragma once
#include <array>
#include <cstdint>

#include "platform/text.h"

class TZipBaseArchiver;

// The search state; callers keep it between FindFirst and FindNext and do not interpret it.
struct TInternalSearchRec {
  static constexpr int kMaskCapacity = 260;  // 259 characters and the terminating zero

  int ItemNo = 0;  // the entry found last; the next step starts here
  std::array<char16_t, kMaskCapacity> CFindMask{};  // explicit file mask, "/" separators, zero-ended
  bool FWildCards = false;
  int FFindAttr = 0;
  String ExclusionMask;  // explicit exclusion mask, as given
  bool UseProperties = false;
};

// One entry as a search reports it. Names are in local form ("\" separators).
struct TZipArchiveItem {
  String FileName;    // last component; a folder entry's own name
  String StoredPath;  // folder part ending in "\", empty at the root
  int64_t CompressedSize = 0;
  int64_t UncompressedSize = 0;
  double CompressionRate = 0;  // percentage saved, 0 to 100
  bool Encrypted = false;
  uint16_t LastModFileDate = 0;
  uint16_t LastModFileTime = 0;
  int32_t CRC = 0;
  uint32_t ExternalFileAttributes = 0;
  AnsiString Comment;
  TInternalSearchRec Handle;
};

// The attribute bits a search filter decides on: hidden, system, volume label, directory.
constexpr uint32_t kFilterAttributeBits = 0x1E;
// The filter that admits every entry.
constexpr int kAllEntriesSearchAttr = 10431;

// ProcessTaggedFiles' index for a run over every tagged entry.
constexpr int kAllTaggedEntries = -1;
// SelectForExtraction found nothing to hand to the loop.
constexpr int kNoEntrySelected = -2;

// Tags what ExtractFiles(FileMask, SearchAttr, ExclusionMask) works on and tells the loop where
// to go: kAllTaggedEntries after a full tagging, the index of the one entry the mask names
// (tagged without clearing the other flags), or kNoEntrySelected when that entry does not exist.
int SelectForExtraction(TZipBaseArchiver& zip, const String& FileMask, int SearchAttr, const String& ExclusionMask);
