#include "directory/overlapped_entries.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

#include "archiver/zip_base_archiver.h"
#include "decode/entry_location.h"
#include "directory/zip_dir_manager.h"

namespace {

constexpr int64_t kLocalHeaderSize = TZipLocalHeader::kSize;
constexpr int64_t kFarthest = std::numeric_limits<int64_t>::max();
constexpr int64_t kNowhere = std::numeric_limits<int64_t>::min();

// Where one entry's bytes lie: [start, end) on a volume.
struct TStoredRange {
  int volume;
  int64_t start;
  int64_t end;
  int index;
};

int64_t StoredSize(const TDirItem& Item) {
  const uint32_t size = Item.CentralDir.compSize;
  return size == kZip64Saturated32 ? Item.Zip64ExtInfo.compSize : static_cast<int64_t>(size);
}

// A lying size must not wrap around: such a range reaches as far as an offset can.
int64_t RangeEnd(int64_t Start, int64_t Size) {
  Size = std::max<int64_t>(Size, 0);
  return Start > kFarthest - kLocalHeaderSize - Size ? kFarthest : Start + kLocalHeaderSize + Size;
}

std::vector<TStoredRange> DecodedRanges(TZipDirManager& Dir) {
  // A single file serves every volume number, so numbers that differ must not keep entries apart.
  const bool singleFile = Dir.FArc->FSpanningMode == smNone;
  std::vector<TStoredRange> ranges;
  for (int i = 0; i < Dir.CDir.Count(); ++i) {
    const TDirItem& item = *Dir.CDir.GetItemPtr(i);
    if (item.CentralDir.externalAttr & 0x10) continue;
    const int64_t start = LocalHeaderOffset(item);
    ranges.push_back({singleFile ? 0 : LocalHeaderVolume(Dir, item), start, RangeEnd(start, StoredSize(item)), i});
  }
  return ranges;
}

}  // namespace

// Sorted by volume and start, a range meets a later one exactly when the next range starts
// before it ends, and an earlier one exactly when it starts before the farthest end so far.
TOverlappedEntries::TOverlappedEntries(TZipDirManager& Dir) : overlapped_(Dir.CDir.Count(), false) {
  std::vector<TStoredRange> ranges = DecodedRanges(Dir);
  std::sort(ranges.begin(), ranges.end(), [](const TStoredRange& a, const TStoredRange& b) {
    return std::tie(a.volume, a.start) < std::tie(b.volume, b.start);
  });
  int64_t farthestEnd = kNowhere;
  for (size_t k = 0; k < ranges.size(); ++k) {
    const TStoredRange& range = ranges[k];
    if (k > 0 && ranges[k - 1].volume != range.volume) farthestEnd = kNowhere;
    const bool meetsEarlier = range.start < farthestEnd;
    const bool meetsNext = k + 1 < ranges.size() && ranges[k + 1].volume == range.volume && ranges[k + 1].start < range.end;
    overlapped_[range.index] = meetsEarlier || meetsNext;
    farthestEnd = std::max(farthestEnd, range.end);
  }
}

bool TOverlappedEntries::Contains(int Index) const {
  return Index >= 0 && Index < static_cast<int>(overlapped_.size()) && overlapped_[Index];
}
