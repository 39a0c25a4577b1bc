// Where an entry's local header lies: its volume, its offset, and the archive's last volume.
// A 16-bit or 32-bit field holding all ones defers to the ZIP64 value (APPNOTE 4.5.3).
#pragma once
#include <cstdint>

struct TDirItem;
class TZipDirManager;
class TZipBaseArchiver;

int LocalHeaderVolume(const TZipDirManager& Dir, const TDirItem& Item);
int LastVolumeNumber(const TZipDirManager& Dir);
int64_t LocalHeaderOffset(const TDirItem& Item);

// Makes the volume of Item's local header current and positions the archive stream on it.
void SeekLocalHeader(TZipBaseArchiver& Arc, const TDirItem& Item);
