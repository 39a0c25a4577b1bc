// Which volume of a multi-volume archive is meant or open. Numbers count from 0; -1 is unknown.
#pragma once
#include "archiver/zip_types.h"

class TZipVolumeNumberInfo {
 public:
  TZipVolumeNumberInfo() { Init(); }
  void Init();

  bool FirstVolume() const { return FVolumeNumber == 0; }
  void SetFirstVolume(bool value);
  bool LastVolume() const;
  void SetLastVolume(bool value);
  int VolumeNumber() const { return FVolumeNumber; }
  void SetVolumeNumber(int value);
  TZipVolumeNumberKind VolumeKind() const { return FVolumeKind; }
  bool IsEqualTo(const TZipVolumeNumberInfo& VolumeInfo) const;

  TZipVolumeNumberKind FVolumeKind;
  int FVolumeNumber;
  int FLastVolumeNumber;  // the property LastVolumeNumber is this plain field
};
