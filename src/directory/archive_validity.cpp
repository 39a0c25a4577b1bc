// IsValidArchiveFile: can FileName be opened as an archive? An end record settles it at once;
// without one the directory is loaded as a split archive, then rebuilt from local headers, and
// an archive that only opens that way must also pass a test of its entries.
#include "archiver/zip_base_archiver.h"
#include "directory/saved_value.h"
#include "directory/zip_dir_manager.h"
#include "platform/exception.h"
#include "platform/files.h"

namespace {

constexpr uint16_t kReadSharedMode = FileMode::fmOpenRead | FileMode::fmShareDenyNone;

// Releases the manager and the stream of the check on every way out.
class TValidityCheckCleanup {
 public:
  explicit TValidityCheckCleanup(TZipBaseArchiver& Arc) : arc_(Arc) {}
  ~TValidityCheckCleanup() { arc_.CloseArchive(); }
  TValidityCheckCleanup(const TValidityCheckCleanup&) = delete;
  TValidityCheckCleanup& operator=(const TValidityCheckCleanup&) = delete;

 private:
  TZipBaseArchiver& arc_;
};

// LoadDir as a yes/no answer: failures of the component's exception hierarchy mean "no".
bool LoadsDirectory(TZipDirManager& Manager) {
  try {
    Manager.LoadDir();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

void TZipBaseArchiver::TestArchiveForValidity() { TestFiles(u"*.*", 10431, u""); }

bool TZipBaseArchiver::IsValidArchiveFile() {
  if (FActive) return true;
  if (!FileExists(FFileName)) return false;
  CloseArchive();  // what a failed open left behind
  TValidityCheckCleanup cleanup(*this);
  TSavedValue keepCorrupted(FOpenCorruptedArchives, FOpenCorruptedArchives);
  // Volumes the check looks at are opened read-only too, whatever mode the last open used.
  TSavedValue<uint16_t> keepMode(FileOpenMode, kReadSharedMode);
  IsCustomStream = false;
  FCompressedStream = new TFileStream(FFileName, kReadSharedMode);
  DMHandle = std::make_unique<TZipDirManager>(FCompressedStream, false, this);
  FOpenCorruptedArchives = false;
  if (DMHandle->HasCentralDirEnd()) return true;

  TSavedValue keepSpanning(FSpanningMode, smSplitting);
  if (LoadsDirectory(*DMHandle)) return PassesEntryTest();
  FSpanningMode = smNone;
  return LoadsDirectory(*DMHandle) && DMHandle->CDir.Count() > 0 && PassesEntryTest();
}

bool TZipBaseArchiver::PassesEntryTest() {
  DMHandle.reset();
  FOpenCorruptedArchives = true;
  bool passed = true;
  try {
    OpenArchive(kReadSharedMode);
    TestArchiveForValidity();
  } catch (const Exception&) {
    passed = false;
  }
  CloseArchive();
  return passed;
}
