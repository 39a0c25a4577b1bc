// Option objects of the archive component.
#pragma once
#include <cstdint>

#include "archiver/zip_types.h"

class TZipOptions {
 public:
  TZipStorePathMode StorePath = spRelativePath;
  bool Recurse = true;
  TZipFileShareMode ShareMode = smShareDenyNone;
  TZipOverwriteMode OverwriteMode = omAlways;
  bool CreateDirs = true;
  bool ReplaceReadOnly = true;
  bool SetAttributes = true;
  int SearchAttr = 10431;
  bool FlushBuffers = true;
  bool OEMFileNames = true;

  // Copies every option except ShareMode, which belongs to the sources of the writing side.
  void Assign(const TZipOptions& source);
};

class TZipSpanningOptions {
 public:
  bool AdvancedNaming = false;
  int64_t FirstVolumeSize = 0;
  TZipVolumeSize VolumeSize = vsAutoDetect;
  bool FSaveDirToFirstVolume = false;

  int64_t CustomVolumeSize() const { return FCustomVolumeSize; }
  // Volumes smaller than 64 KiB cannot hold the records a volume needs.
  void SetCustomVolumeSize(int64_t value) { FCustomVolumeSize = value < 65536 ? 65536 : value; }

  void Assign(const TZipSpanningOptions& source);
  // Bytes a volume may hold; -1 means no limit.
  int64_t GetVolumeSize(bool firstVolume) const;

 private:
  int64_t FCustomVolumeSize = 0;
};
