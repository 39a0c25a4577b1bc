/*
 * Resolves an entry's local-header volume and offset, and the last volume, from the central
 * directory and end records, using the ZIP64 value when the classic field is saturated.
 */
#include "decode/entry_location.h"

#include "archiver/zip_base_archiver.h"
#include "directory/dir_item.h"
#include "directory/zip_dir_manager.h"

int LocalHeaderVolume(const TZipDirManager& Dir, const TDirItem& Item) {
  if (Item.CentralDir.diskNumberStart != 0xFFFF) return Item.CentralDir.diskNumberStart;
  // An all-ones field without ZIP64 falls back to volume 0.
  return Dir.FZip64 ? static_cast<int>(Item.Zip64ExtInfo.diskNumberStart) : 0;
}

int LastVolumeNumber(const TZipDirManager& Dir) {
  if (Dir.CentralDirEnd.diskNumber != 0xFFFF) return Dir.CentralDirEnd.diskNumber;
  // The locator counts disks from 1 and volumes from 0, so 3 disks make the last volume 2.
  return Dir.FZip64 ? static_cast<int>(Dir.Zip64CentralDirEndLocator.totalNumberOfDisks) - 1 : 0;
}

int64_t LocalHeaderOffset(const TDirItem& Item) {
  if (Item.CentralDir.relOffsetLH != 0xFFFFFFFF) return Item.CentralDir.relOffsetLH;
  return Item.Zip64ExtInfo.relOffsetLH;
}

// The volume is switched before seeking, because the offset is relative to that volume's stream.
void SeekLocalHeader(TZipBaseArchiver& Arc, const TDirItem& Item) {
  TZipVolumeNumberInfo request;
  request.FLastVolumeNumber = LastVolumeNumber(*Arc.DMHandle);
  request.SetVolumeNumber(LocalHeaderVolume(*Arc.DMHandle, Item));
  Arc.SwitchToVolume(request);
  Arc.FCompressedStream->SetPosition(LocalHeaderOffset(Item));
}
