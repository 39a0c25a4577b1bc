#include "decode/aes_key_lookahead.h"

#include <algorithm>
#include <vector>

#include "archiver/zip_base_archiver.h"
#include "decode/aes_crypto_transform.h"
#include "decode/aes_key_prefetch.h"
#include "decode/entry_location.h"
#include "directory/dir_item.h"
#include "directory/zip_dir_manager.h"
#include "directory/zip_records.h"

namespace {

// Keys derived ahead: the next two selected entries keep the worker and this thread busy.
constexpr int kEntriesAhead = 2;
// How far to look for them, so a sparse selection in a large archive costs little per entry.
constexpr int kItemsScanned = 8;

// Local header, name and extra field usually fit in this, so one read brings the salt too.
constexpr int64_t kHeaderWindow = 512;

// The salt at the start of the entry's data, or nothing when the local header does not read
// as one. A damaged entry fails later, in its own decoding.
std::vector<uint8_t> ReadSaltFrom(TStream& In, const TDirItem& Item, int KeyBytes) {
  uint8_t window[kHeaderWindow];
  In.SetPosition(LocalHeaderOffset(Item));
  const int64_t got = In.Read(window, kHeaderWindow);
  if (got < static_cast<int64_t>(TZipLocalHeader::kSize)) return {};
  const auto local = ReadRecord<TZipLocalHeader>(std::span<const uint8_t>(window, TZipLocalHeader::kSize));
  if (local.signature != TZipLocalHeader::kSignature) return {};
  const int64_t saltStart = int64_t{TZipLocalHeader::kSize} + local.nameLength + local.extraLength;
  std::vector<uint8_t> salt(KeyBytes / 2);
  const auto saltLength = static_cast<int64_t>(salt.size());
  if (saltStart + saltLength <= got) {
    std::copy_n(window + saltStart, saltLength, salt.begin());
    return salt;
  }
  In.SetPosition(LocalHeaderOffset(Item) + saltStart);
  if (In.Read(salt.data(), saltLength) != saltLength) return {};
  return salt;
}

// Reading ahead must not fail the entry being decoded, whatever a caller's stream raises.
std::vector<uint8_t> ReadSalt(TStream& In, const TDirItem& Item, int KeyBytes) {
  try {
    return ReadSaltFrom(In, Item, KeyBytes);
  } catch (...) {
    return {};
  }
}

// The last entry posted by this thread's decoding, so that the entry two ahead is read once,
// not again when it is one ahead. Decoding that starts over, or another archive, starts afresh.
struct PostedAhead {
  const TZipBaseArchiver* archive = nullptr;
  int current = -1;
  int last = -1;
};
thread_local PostedAhead posted;

}  // namespace

// Archives on one volume only: reading ahead must not switch volumes under the decoder.
void PostUpcomingAesKeys(TZipBaseArchiver& Arc, int ItemNo) {
  TZipDirManager& dir = *Arc.DMHandle;
  if (LastVolumeNumber(dir) != 0) return;
  const int end = std::min(dir.CDir.Count(), ItemNo + 1 + kItemsScanned);
  if (posted.archive != &Arc || ItemNo <= posted.current) posted = {&Arc, ItemNo, ItemNo};
  posted.current = ItemNo;
  bool moved = false;
  for (int i = ItemNo + 1, selected = 0; i < end && selected < kEntriesAhead; ++i) {
    const TDirItem& item = *dir.CDir.GetItemPtr(i);
    if (!item.Tagged) continue;
    ++selected;
    if (i <= posted.last) continue;
    posted.last = i;
    const int keyBytes = AesKeyBits(item.EncryptionAlgorithm) / 8;
    if (!(item.CentralDir.genPurposeFlag & 1) || keyBytes == 0) continue;
    const std::vector<uint8_t> salt = ReadSalt(*Arc.FCompressedStream, item, keyBytes);
    moved = true;
    if (!salt.empty()) AesKeyPrefetch().Post(Arc.FPassword, salt, static_cast<uint16_t>(keyBytes));
  }
  if (moved) Arc.FCompressedStream->SetPosition(LocalHeaderOffset(*dir.CDir.GetItemPtr(ItemNo)));
}
