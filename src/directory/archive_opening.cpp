// The open sequence of the archive component and its volume switching.
#include <memory>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"

void TZipBaseArchiver::InternalOpenArchive() {
  if (FileOpenMode == FileMode::fmCreate || FInMemory) {
    if (FInMemory) {
      FCompressedStream = new TMemoryStream();
    } else {
      SwitchToVolume(0);
    }
    DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, true, this);
    return;
  }
  FSpanningMode = smNone;
  FVolumeNumberInfo->Init();
  SwitchToVolume(0);
  DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, false, this);
  if (!DMHandle->HasCentralDirEnd() && !FOpenCorruptedArchives) {
    FreeArchiveStream();
    throw EZipException(48, this);
  }
  DMHandle->LoadDir();
}

void TZipBaseArchiver::SwitchToVolume(int VolumeNumber) {
  (void)VolumeNumber;  // single-file archives only, until volumes are supported
  auto stream = std::make_unique<TFileStream>(FFileName, FileOpenMode);
  if (!IsCustomStream) delete FCompressedStream;
  FCompressedStream = stream.release();
  VolumeFileName = FFileName;
}
