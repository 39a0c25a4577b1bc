/*
 * Manages the life cycle of one archive. OpenArchive picks an access mode for the named file and
 * opens it, or wraps a caller's stream in a TZipDirManager that loads or writes the directory.
 * CloseArchive gives an otherwise empty archive its end record, then releases the stream and the
 * manager. Changing InMemory reopens an active archive, and compression level and mode set each
 * other before the method is refreshed.
 */
#include "archiver/zip_base_archiver.h"

#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "platform/exception.h"
#include "platform/files.h"

TZipBaseArchiver::TZipBaseArchiver(TComponent* AOwner) : TComponent(AOwner) {
  FNoProgress = false;
  FOptions = std::make_unique<TZipOptions>();
  // During construction this virtual call reaches this class's UpdateCompressionMethod, not a
  // derived one.
  SetCompressionLevel(clFastest);
  FActive = false;
  FFileMasks = std::make_unique<TStringList>();
  FExclusionMasks = std::make_unique<TStringList>();
  FNoCompressionMasks = std::make_unique<TStringList>();
  FCryptoAlgorithm = caPkzipClassic;
  FExtractCorruptedFiles = false;
  FOpenCorruptedArchives = true;
  FSpanningMode = smNone;
  FSpanningOptions = std::make_unique<TZipSpanningOptions>();
  FZip64Mode = zmAuto;
  FVolumeNumberInfo = std::make_unique<TZipVolumeNumberInfo>();
  FSuppressPasswordEvent = false;
  FUnicodeFilenames = false;
}

TZipBaseArchiver::~TZipBaseArchiver() { CloseArchive(); }

String TZipBaseArchiver::FileNamePart() const { return NamePart(FFileName); }

void TZipBaseArchiver::OpenArchive() {
  FUpdated = false;
  if (!FInMemory && FileNamePart().empty()) throw EZipException(9, this);
  uint16_t mode = FileMode::fmCreate;
  if (!FInMemory && FileExists(FFileName)) {
    // Read-write when we may write, so that later writing operations work; otherwise read-only
    // (a read-only file, a medium that cannot be written, or a file another process writes).
    try {
      // A trial open only; the stream closes at the end of the try block.
      TFileStream probe(FFileName, FileMode::fmOpenReadWrite | FileMode::fmShareDenyWrite);
      mode = FileMode::fmOpenReadWrite | FileMode::fmShareDenyWrite;
    } catch (const EFOpenError&) {
      mode = FileMode::fmOpenRead | FileMode::fmShareDenyNone;
    }
  }
  FileOpenMode = mode;
  OpenArchive(mode);
}

void TZipBaseArchiver::OpenArchive(uint16_t Mode) {
  FUpdated = false;
  if (!FInMemory && FileNamePart().empty()) throw EZipException(10, this);
  // A missing file is refused unless it is being created, spanning mode is set, or it lies on a
  // removable drive.
  if (Mode != FileMode::fmCreate && !FileExists(FFileName) && FSpanningMode != smSpanning &&
      !IsRemovableDrive(FFileName))
    throw EZipException(12, {FFileName}, this);
  // Only a new archive can live in memory.
  if (Mode != FileMode::fmCreate && FInMemory) throw EZipException(28, {FFileName}, this);
  // Any archive already open is closed first, which writes its directory if it is empty.
  CloseArchive();
  IsCustomStream = false;
  FileOpenMode = Mode;
  InternalOpenArchive();
  FActive = true;
  if (AfterOpen) AfterOpen(this);
}

void TZipBaseArchiver::OpenArchive(TStream* Stream, bool Create) {
  if (FSpanningMode != smNone) throw EZipException(51, this);
  CloseArchive();
  IsCustomStream = true;
  // Creating truncates the caller's stream; with IsCustomStream set, FreeArchiveStream never
  // deletes it.
  if (Create) Stream->SetSize(0);
  FCompressedStream = Stream;
  DMHandle = std::make_unique<TZipDirManager>(Stream, Create, this);
  if (Create) {
    DMHandle->SaveDir();
  } else {
    DMHandle->LoadDir();
  }
  FActive = true;
  if (AfterOpen) AfterOpen(this);
}

void TZipBaseArchiver::FreeArchiveStream() {
  if (!IsCustomStream) delete FCompressedStream;
  FCompressedStream = nullptr;
}

void TZipBaseArchiver::SaveEmptyDirectoryIfNothingStored() {
  // An archive holding nothing but its stub (a new archive without entries) gets its end record
  // so that the file is a valid archive.
  if (FCompressedStream && DMHandle && FCompressedStream->Size() == DMHandle->StubSize) DMHandle->SaveDir();
}

void TZipBaseArchiver::CloseArchive() {
  // Only an open archive is given an end record; the rest of closing runs every time, so repeated
  // calls, as from the destructor, do nothing more.
  if (FActive) {
    try {
      SaveEmptyDirectoryIfNothingStored();
    } catch (...) {
      // Closing never fails: a directory that cannot be written leaves the file as it is.
    }
  }
  FActive = false;
  FreeArchiveStream();
  DMHandle.reset();
}

void TZipBaseArchiver::SetActive(bool value) {
  if (value == FActive) return;
  if (value) {
    OpenArchive();
  } else {
    CloseArchive();
  }
}

void TZipBaseArchiver::CopyMemoryArchiveToFile() {
  // A new in-memory archive has no end record yet; without one the file could not be reopened.
  SaveEmptyDirectoryIfNothingStored();
  TFileStream file(FFileName, FileMode::fmCreate);
  FCompressedStream->SetPosition(0);
  file.CopyFrom(*FCompressedStream, FCompressedStream->Size());
}

void TZipBaseArchiver::SetInMemory(bool value) {
  if (value == FInMemory) return;
  // An open memory archive is first written to FFileName and then reopened from the file; an open
  // file archive is closed and reopened in memory in create mode.
  if (FActive && FInMemory) {
    if (FFileName.empty()) throw EZipException(29, this);
    CopyMemoryArchiveToFile();
    CloseArchive();
    FInMemory = false;
    OpenArchive();
  } else if (FActive) {
    CloseArchive();
    FInMemory = true;
    OpenArchive();
  }
  // When the archive is inactive only the flag changes, and it takes effect at the next open.
  FInMemory = value;
}

bool TZipBaseArchiver::Exists() const { return FileExists(FFileName); }

int64_t TZipBaseArchiver::Size() const {
  if (!FActive) throw EZipException(13, this);
  return FCompressedStream->Size();
}

AnsiString TZipBaseArchiver::Comment() const { return FActive && DMHandle ? DMHandle->ArchiveComment : AnsiString(); }

String TZipBaseArchiver::CurrentVersion() const {
  // Written without the locale: the version reads "6.60 " whatever the decimal separator is.
  constexpr int kVersionHundredths = 660;
  // 660 gives "6" + "." + "60" + " ".
  return IntToStr(kVersionHundredths / 100) + u"." + IntToStr(kVersionHundredths % 100) + u" ";
}

void TZipBaseArchiver::SetSpanningMode(TZipSpanningMode value) {
  if (FActive) throw Exception(u"Cannot set spanning mode on open archive");
  FSpanningMode = value;
}

void TZipBaseArchiver::SetCompressionLevel(TZipCompressionLevel value) {
  // Indexed by the level's ordinal, so the four levels map to modes 0, 1, 6 and 9.
  static constexpr uint8_t kModeOfLevel[] = {0, 1, 6, 9};
  FCompressionLevel = value;
  FCompressionMode = kModeOfLevel[value];
  UpdateCompressionMethod();
}

void TZipBaseArchiver::SetCompressionMode(uint8_t value) {
  if (value > 9) throw EZipException(5, this);
  FCompressionMode = value;
  // Maps back by range: 0 none, 1–3 fastest, 4–6 normal, 7–9 max; e.g. mode 5 gives clNormal.
  FCompressionLevel = value == 0 ? clNone : value <= 3 ? clFastest : value <= 6 ? clNormal : clMax;
  UpdateCompressionMethod();
}

void TZipBaseArchiver::SetPassword(const AnsiString& value) { FPassword = value; }

// Derived formats replace this value; TZipArchiver sets 8 or 0.
void TZipBaseArchiver::UpdateCompressionMethod() { FCompressionMethod = 65535; }
