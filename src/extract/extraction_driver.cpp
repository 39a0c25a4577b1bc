// The processing loop behind ExtractFiles and TestFiles: it walks the tagged entries in index
// order, raises the confirmation and progress events, and turns each entry's failure into a
// question (retry, ignore, abort) instead of ending the run.
#include <mutex>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "decode/null_stream.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "extract/selection.h"
#include "platform/files.h"
#include "platform/process_lock.h"

namespace {

void RequireProcessing(TZipBaseArchiver& zip) {
  if (!zip.FActive) throw EZipException(13, &zip);
  if (zip.FUpdateCount > 0) throw EZipException(26, &zip);
}

int TaggedCount(TZipDirArray& dir) {
  int tagged = 0;
  for (int i = 0; i < dir.Count(); ++i) tagged += dir.GetItemPtr(i)->Tagged ? 1 : 0;
  return tagged;
}

}  // namespace

void TZipBaseArchiver::ExtractFiles() {
  RequireProcessing(*this);
  TagFilesByProperties();
  ProcessTaggedFiles(poExtract, kAllTaggedEntries);
}

void TZipBaseArchiver::ExtractFiles(const String& FileMask, int SearchAttr, const String& ExclusionMask) {
  RequireProcessing(*this);
  int index = SelectForExtraction(*this, FileMask, SearchAttr, ExclusionMask);
  if (index != kNoEntrySelected) ProcessTaggedFiles(poExtract, index);
}

void TZipBaseArchiver::TestFiles() {
  RequireProcessing(*this);
  TagFilesByProperties();
  ProcessTaggedFiles(poTest, kAllTaggedEntries);
}

void TZipBaseArchiver::TestFiles(const String& FileMask, int SearchAttr, const String& ExclusionMask) {
  RequireProcessing(*this);
  TagFiles(FileMask, SearchAttr, ExclusionMask);
  ProcessTaggedFiles(poTest, kAllTaggedEntries);
}

// One attempt at an entry; false when the walk must stop (the run was cancelled).
bool TZipBaseArchiver::ProcessEntry(TZipProcessOperation Operation, int index, const String& localName) {
  bool confirm = true;
  DoConfirmProcessFile(localName, Operation, confirm);
  if (!confirm) return true;
  if (FCurrentDir.empty()) FCurrentDir = GetCurrentDir();
  String base = ChooseBaseFolder(FBaseDir, FCurrentDir);
  const String storedName = DMHandle->CDir.GetItemPtr(index)->Name;
  DoFileProgress(storedName, 0, Operation, ppStart, FProgressCancel);
  if (FProgressCancel) return false;
  // Entries that share stored bytes are how a small archive extracts to terabytes.
  if (DMHandle->OverlappedEntries().Contains(index)) throw EZipException(8, this);
  if (Operation == poExtract) {
    ExtractItem(index, localName, base);
  } else {
    TestItem(index);
  }
  // A cancellation stays in force even when the closing event's dispatcher clears Cancel.
  bool cancelled = FProgressCancel;
  DoFileProgress(storedName, 100, Operation, ppEnd, FProgressCancel);
  FProgressCancel = FProgressCancel || cancelled;
  if (FProgressCancel) return false;
  ++FProcessedFileNo;
  return true;
}

void TZipBaseArchiver::ProcessTaggedFiles(TZipProcessOperation Operation, int Index) {
  std::lock_guard<std::recursive_mutex> lock(ProcessLock());
  TZipDirArray& dir = DMHandle->CDir;
  FProcessedFileNo = 0;
  FProcessedFileCount = Index >= 0 ? 1 : TaggedCount(dir);
  FProgressCancel = false;
  FProgressEnabled = true;
  DoOverallProgress(0, Operation, ppStart, FProgressCancel);
  bool aborted = false;
  if (!FProgressCancel) {
    for (int index = Index >= 0 ? Index : 0; index < dir.Count(); ++index) {
      if (!dir.GetItemPtr(index)->Tagged) continue;
      dir.GetItemPtr(index)->Operation = Operation;
      const String localName = SlashesToBackslashes(dir.GetItemPtr(index)->Name);
      TZipAction action;
      bool goOn = true;
      do {
        action = fxaIgnore;
        try {
          goOn = ProcessEntry(Operation, index, localName);
        } catch (const EZipException& e) {
          DoProcessFileFailure(localName, Operation, e.NativeError, e.ErrorCode, e.Message(), action);
        }
      } while (action == fxaRetry);
      aborted = action == fxaAbort;
      if (!goOn || aborted || FProgressCancel || Index >= 0) break;
    }
    bool cancelled = FProgressCancel;
    DoOverallProgress(100, Operation, ppEnd, FProgressCancel);
    FProgressCancel = FProgressCancel || cancelled;
  }
  if (FProgressCancel || aborted) FUpdateCount = 0;
}

void TZipBaseArchiver::TestItem(int Index) {
  if (DMHandle->CDir.GetItemPtr(Index)->CentralDir.externalAttr & 0x10) return;
  TNullStream sink;
  DecodeItemToStream(Index, &sink, 0, 0);
}
