/*
 * Copies the option objects and turns a volume-size preset into a byte limit.
 */
#include "archiver/zip_options.h"

void TZipOptions::Assign(const TZipOptions& source) {
  TZipFileShareMode keptShareMode = ShareMode;
  *this = source;
  ShareMode = keptShareMode;
}

void TZipSpanningOptions::Assign(const TZipSpanningOptions& source) { *this = source; }

// FirstVolumeSize wins only for the first volume and only when it is positive. vsCustom returns
// the stored size, which is 0 if it was never set, and vsAutoDetect falls through to -1.
int64_t TZipSpanningOptions::GetVolumeSize(bool firstVolume) const {
  if (firstVolume && FirstVolumeSize > 0) return FirstVolumeSize;
  switch (VolumeSize) {
    case vsCustom: return FCustomVolumeSize;
    case vs1_44MB: return 1457664;
    case vs100MB: return 104857600;
    case vs200MB: return 209715200;
    case vs250MB: return 262144000;
    case vs600MB: return 629145600;
    case vs650MB: return 681574400;
    case vs700MB: return 734003200;
    case vs4700MB: return 4928307200;
    case vsAutoDetect: break;
  }
  return -1;
}
