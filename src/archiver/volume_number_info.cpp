/*
 * Tracks a volume as a number together with a kind. Setting first or last also sets the number,
 * and last is judged by FLastVolumeNumber once that is known, otherwise by the kind.
 */
#include "archiver/volume_number_info.h"

void TZipVolumeNumberInfo::Init() {
  FVolumeKind = vnkUnknown;
  FVolumeNumber = -1;
  FLastVolumeNumber = -1;
}

void TZipVolumeNumberInfo::SetFirstVolume(bool value) {
  if (!value) return;
  FVolumeNumber = 0;
  FVolumeKind = vnkFirst;
}

bool TZipVolumeNumberInfo::LastVolume() const {
  if (FLastVolumeNumber == -1) return FVolumeKind == vnkLast;
  return FVolumeNumber == FLastVolumeNumber;
}

void TZipVolumeNumberInfo::SetLastVolume(bool value) {
  if (!value) return;
  // While FLastVolumeNumber is still -1 the number becomes -1, and only the kind marks the last
  // volume.
  FVolumeNumber = FLastVolumeNumber;
  FVolumeKind = vnkLast;
}

void TZipVolumeNumberInfo::SetVolumeNumber(int value) {
  FVolumeNumber = value;
  FVolumeKind = vnkCustom;
}

bool TZipVolumeNumberInfo::IsEqualTo(const TZipVolumeNumberInfo& VolumeInfo) const {
  if (LastVolume()) return VolumeInfo.LastVolume();
  if (FirstVolume()) return VolumeInfo.FirstVolume();
  if (FVolumeNumber < 0) return FVolumeKind == VolumeInfo.FVolumeKind;
  return FVolumeNumber == VolumeInfo.FVolumeNumber;
}
