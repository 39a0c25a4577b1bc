/*
 * Holds one archive's loaded directory together with the stream it was read from. The constructor
 * resets the directory and, for a new archive, marks the first volume. SaveDir appends the end
 * record of an empty directory followed by the archive comment. SwitchVolume makes another
 * volume's stream current and drops any read-ahead kept for the old one.
 */
#include "directory/zip_dir_manager.h"

#include <array>

#include "archiver/zip_base_archiver.h"

namespace {

void PutLE(uint8_t* p, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TZipDirManager::TZipDirManager(TStream* Stream, bool bCreate, TZipBaseArchiver* Arc)
    : FCompressedStream(Stream), FCreate(bCreate), FIsCustomStream(Stream != Arc->FCompressedStream), FArc(Arc) {
  ResetDir();
  if (bCreate) Arc->FVolumeNumberInfo->SetFirstVolume(true);
}

void TZipDirManager::ResetDir() {
  CDir.SetCount(0);
  // Dropping the cached overlap result makes OverlappedEntries work it out again after the next
  // load.
  overlapped_.reset();
  CentralDirEnd = TZipCentralDirEnd{};
  CentralDirEnd.signature = TZipCentralDirEnd::kSignature;
}

bool TZipDirManager::HasCentralDirEnd() {
  int64_t endPos = -1;
  bool found = FindCentralDirEnd(CentralDirEnd, endPos, TZipCentralDirEnd::kSignature);
  // The search always runs and fills CentralDirEnd; the corrupted-archive option only changes the
  // answer.
  return FArc->FOpenCorruptedArchives || found;
}

const TOverlappedEntries& TZipDirManager::OverlappedEntries() {
  if (!overlapped_) overlapped_.emplace(*this);
  return *overlapped_;
}

// A first entry whose local header does not start at offset 0 is taken to sit behind a stub.
bool TZipDirManager::IsSFXArchive() { return CDir.Count() > 0 && CDir.GetItemPtr(0)->CentralDir.relOffsetLH > 0; }

void TZipDirManager::SaveDir() {
  // The directory of an archive without entries: the end record alone, whose directory offset is
  // its own position.
  std::array<uint8_t, TZipCentralDirEnd::kSize> end{};
  int64_t position = FCompressedStream->Seek(0, TSeekOrigin::soEnd);
  PutLE(end.data(), TZipCentralDirEnd::kSignature, 4);
  // Bytes 16 to 19 hold offsetStartDir, which here is the record's own position, truncated to 32
  // bits; the entry counts and the directory size stay zero.
  PutLE(end.data() + 16, static_cast<uint32_t>(position), 4);
  PutLE(end.data() + 20, ArchiveComment.size(), 2);
  FCompressedStream->WriteBuffer(end.data(), TZipCentralDirEnd::kSize);
  FCompressedStream->WriteBuffer(ArchiveComment.data(), static_cast<int64_t>(ArchiveComment.size()));
}

void TZipDirManager::SwitchVolume(int volume) {
  if (FIsCustomStream) return;
  TZipVolumeNumberInfo request;
  request.FLastVolumeNumber = loadingLastDisk_;
  request.SetVolumeNumber(volume);
  FArc->SwitchToVolume(request);
  // The archiver may have opened a different stream for the new volume, so the pointer is read
  // again.
  FCompressedStream = FArc->FCompressedStream;
  scanner_.reset();  // its read-ahead belongs to the previous volume
}
