// The open sequence of the archive component: find the volume that holds the end records, decide
// the volume layout, then load the directory; and the switch between volumes.
#include <algorithm>
#include <memory>
#include <vector>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/saved_value.h"
#include "directory/volume_names.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "platform/files.h"

namespace {

constexpr int kNativeDamaged = 48;
constexpr int kNativeAborted = 45;

TZipVolumeNumberInfo LastVolumeRequest() {
  TZipVolumeNumberInfo request;
  request.SetLastVolume(true);
  return request;
}

// What tells one examined volume file from another: spanned disks all carry the same name.
struct TVolumeIdentity {
  String name;
  int64_t size;
  int64_t modified;
  bool operator==(const TVolumeIdentity&) const = default;
};

TVolumeIdentity IdentityOf(const String& name, TStream& stream) {
  return {name, stream.Size(), FileGetDosDateTime(name)};
}

// Whether the file of the volume before the last one exists under the current naming scheme.
bool PreviousVolumeExists(TZipBaseArchiver& Arc, int LastDisk) {
  String previous = Arc.FFileName;
  Arc.MakeVolumeFileName(previous, LastDisk - 1, false);
  return FileExists(previous);
}

void TakeVolumeNumber(TZipVolumeNumberInfo& Current, const TZipVolumeNumberInfo& Request) {
  Current.FVolumeNumber = Request.FVolumeNumber;
  Current.FVolumeKind = Request.FVolumeKind;
}

}  // namespace

void TZipBaseArchiver::InternalOpenArchive() {
  if (FileOpenMode == FileMode::fmCreate || FInMemory) {
    if (FInMemory) {
      FCompressedStream = new TMemoryStream();
    } else {
      TZipVolumeNumberInfo request;
      request.SetFirstVolume(true);
      SwitchToVolume(request);
    }
    DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, true, this);
    return;
  }
  FSpanningMode = smNone;
  FVolumeNumberInfo->Init();
  if (HasExeExtension(FFileName)) {
    OpenSelfExtractor();
  } else {
    OpenLastVolume();
  }
  if (!DMHandle->HasCentralDirEnd() && !FOpenCorruptedArchives) {
    FreeArchiveStream();
    DMHandle.reset();
    throw EZipException(kNativeDamaged, this);
  }
  DMHandle->LoadDir();
}

void TZipBaseArchiver::OpenLastVolume() {
  // Off while searching, so that the manager reports what the search found.
  TSavedValue keepCorrupted(FOpenCorruptedArchives, false);
  FindEndRecordVolume(true);
}

void TZipBaseArchiver::OpenSelfExtractor() {
  TSavedValue keepCorrupted(FOpenCorruptedArchives, FOpenCorruptedArchives);
  SwitchToVolume(LastVolumeRequest());
  DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, false, this);
  FOpenCorruptedArchives = false;
  if (DMHandle->HasCentralDirEnd()) {
    DetectSpanningMode();
    return;
  }
  // No end record in the program itself: it may be volume 0 of a split archive whose last
  // volume lies next to it.
  DMHandle.reset();
  FSpanningMode = smSplitting;
  String lastVolume = FFileName;
  MakeVolumeFileName(lastVolume, -1, false);
  if (FileExists(lastVolume)) {
    FVolumeNumberInfo->Init();
    SwitchToVolume(LastVolumeRequest());
  }
  FSpanningMode = smNone;
  FindEndRecordVolume(false);
}

// Opens the last volume and searches it for the end record until one is found or the archive
// turns out to be a single file. A volume examined twice without an end record ends the search
// as "no end record": a damaged record can name a previous volume that exists, and every round
// would then repeat the same search.
void TZipBaseArchiver::FindEndRecordVolume(bool MayBeOnRemovableDisk) {
  std::vector<TVolumeIdentity> examined;
  for (;;) {
    DMHandle.reset();
    FVolumeNumberInfo->Init();
    if (MayBeOnRemovableDisk && !FileExists(FFileName) && IsRemovableDrive(FFileName)) FSpanningMode = smSpanning;
    SwitchToVolume(LastVolumeRequest());
    DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, false, this);
    const bool found = DMHandle->HasCentralDirEnd();
    DetectSpanningMode();
    if (found || FSpanningMode == smNone) return;
    TVolumeIdentity volume = IdentityOf(VolumeFileName, *FCompressedStream);
    if (std::find(examined.begin(), examined.end(), volume) != examined.end()) return;
    examined.push_back(std::move(volume));
  }
}

void TZipBaseArchiver::DetectSpanningMode() {
  const TZipCentralDirEnd& end = DMHandle->CentralDirEnd;
  if (end.signature == 0) {  // the search met no end-record signature at all
    FSpanningMode = IsRemovableDrive(FFileName) ? smSpanning : smNone;
    return;
  }
  const int lastDisk = end.diskNumber;
  if (DMHandle->HasCentralDirEnd() && lastDisk == 0) {
    FSpanningMode = smNone;
    return;
  }
  FSpanningMode = smSplitting;
  if (PreviousVolumeExists(*this, lastDisk)) {
    if (lastDisk == 0) FSpanningMode = smNone;
    return;
  }
  // Keep whichever naming scheme finds the volumes.
  TZipSpanningOptions& options = *FSpanningOptions;
  options.AdvancedNaming = !options.AdvancedNaming;
  if (PreviousVolumeExists(*this, lastDisk)) return;
  options.AdvancedNaming = !options.AdvancedNaming;
  if (HasExeExtension(FFileName)) {
    FSpanningMode = smNone;
  } else {
    FSpanningMode = lastDisk > 0 || IsRemovableDrive(FFileName) ? smSpanning : smNone;
  }
}

void TZipBaseArchiver::SwitchToVolume(const TZipVolumeNumberInfo& Request) {
  // A single file is every volume. Writing volumes is not supported: a new archive is one file.
  if (FSpanningMode == smNone || FileOpenMode == FileMode::fmCreate) {
    if (!FCompressedStream) OpenVolume(FFileName);
    TakeVolumeNumber(*FVolumeNumberInfo, Request);
    return;
  }
  if (FVolumeNumberInfo->IsEqualTo(Request)) return;
  for (;;) {
    String volumeName = FFileName;
    bool cancel = true;
    if (Request.FirstVolume()) {
      DoRequestFirstVolume(volumeName, cancel);
    } else if (Request.LastVolume()) {
      DoRequestLastVolume(volumeName, cancel);
    } else {
      DoRequestMiddleVolume(Request.VolumeNumber(), volumeName, cancel);
    }
    if (cancel) throw EZipException(kNativeAborted, this);
    if (volumeName.empty() && FSpanningMode != smSpanning) return;
    if (FileExists(volumeName)) {
      OpenVolume(volumeName);
      TakeVolumeNumber(*FVolumeNumberInfo, Request);
      return;
    }
  }
}

void TZipBaseArchiver::OpenVolume(const String& Name) {
  // The volume already open is kept: a second open of the same file would be refused by the
  // share mode of the first on Windows (an archive opened for writing denies other writers).
  if (FCompressedStream && Name == VolumeFileName) {
    FCompressedStream->Seek(0, TSeekOrigin::soBeginning);
    return;
  }
  // The new file first: when it cannot be opened the current volume stays usable.
  auto stream = std::make_unique<TFileStream>(Name, FileOpenMode);
  FreeArchiveStream();
  FCompressedStream = stream.release();
  VolumeFileName = Name;
}
