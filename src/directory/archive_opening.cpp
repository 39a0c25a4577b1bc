// The open sequence of the archive component and its volume switching.
#include <memory>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"

void TZipBaseArchiver::InternalOpenArchive() {
  TZipVolumeNumberInfo request;
  if (FileOpenMode == FileMode::fmCreate || FInMemory) {
    if (FInMemory) {
      FCompressedStream = new TMemoryStream();
    } else {
      request.SetFirstVolume(true);
      SwitchToVolume(request);
    }
    DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, true, this);
    return;
  }
  FSpanningMode = smNone;
  FVolumeNumberInfo->Init();
  request.SetLastVolume(true);
  SwitchToVolume(request);
  DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, false, this);
  if (!DMHandle->HasCentralDirEnd() && !FOpenCorruptedArchives) {
    FreeArchiveStream();
    throw EZipException(48, this);
  }
  DMHandle->LoadDir();
}

void TZipBaseArchiver::SwitchToVolume(const TZipVolumeNumberInfo& Request) {
  // Single-file archives only, until volumes are supported: the one file is every volume.
  if (!FCompressedStream) {
    FCompressedStream = new TFileStream(FFileName, FileOpenMode);
    VolumeFileName = FFileName;
  }
  FVolumeNumberInfo->FVolumeNumber = Request.FVolumeNumber;
  FVolumeNumberInfo->FVolumeKind = Request.FVolumeKind;
}
