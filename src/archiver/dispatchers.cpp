// The event dispatchers: each prepares its arguments, calls the handler when one is assigned and
// otherwise gives the component's own answer, a built-in dialog where one exists. Exceptions
// from handlers pass through unchanged.
#include <algorithm>

#include "archiver/password_prompt.h"
#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "extract/names.h"
#include "platform/files.h"
#include "platform/format.h"
#include "ui/dialogs.h"

namespace {

// Native error values with special answers: the first two in AskFailureAction, the last raised by
// DoDiskFull.
constexpr int kNativeAborted = 45;
constexpr int kNativeNoRetry = 61;
constexpr int kNativeDiskFull = 65;

// An OK/Cancel question; true when answered OK.
bool ConfirmedOk(const String& text) { return MessageDlg(text, mtConfirmation, {mbOK, mbCancel}) == mrOk; }

// Retry and Ignore map to their actions; every other answer, including closing the dialog, becomes
// fxaAbort.
TZipAction ActionOf(TModalResult answer) {
  switch (answer) {
    case mrRetry: return fxaRetry;
    case mrIgnore: return fxaIgnore;
    default: return fxaAbort;
  }
}

// The default answer to a file failure when no handler is assigned: abort without asking,
// Abort/Ignore with no retry, or Abort/Retry/Ignore with a disk-full hint added to the message.
TZipAction AskFailureAction(int NativeError, const String& ErrorMessage) {
  if (NativeError == kNativeAborted) return fxaAbort;  // the user chose to stop: nothing to ask
  if (NativeError == kNativeNoRetry) return ActionOf(MessageDlg(ErrorMessage, mtConfirmation, {mbAbort, mbIgnore}));
  return ActionOf(MessageDlg(Format(u"%s. File processing error, possibly disk is full", {ErrorMessage}),
                             mtConfirmation, {mbAbort, mbRetry, mbIgnore}));
}

}  // namespace

// Without a handler Cancel is forced to false; a handler receives Cancel as the caller set it.
void TZipBaseArchiver::DoOverallProgress(double Progress, TZipProcessOperation Operation,
                                         TZipProgressPhase ProgressPhase, bool& Cancel) {
  if (OnOverallProgress) {
    OnOverallProgress(this, Progress, Operation, ProgressPhase, Cancel);
  } else {
    Cancel = false;
  }
}

// The handler sees the entry name with backslashes; the caller's FileName keeps its slashes.
void TZipBaseArchiver::DoFileProgress(const String& FileName, double Progress, TZipProcessOperation Operation,
                                      TZipProgressPhase ProgressPhase, bool& Cancel) {
  if (OnFileProgress) {
    OnFileProgress(this, SlashesToBackslashes(FileName), Progress, Operation, ProgressPhase, Cancel);
  } else {
    Cancel = false;
  }
}

// Cancel is cleared before the handler runs, so a handler that leaves it alone lets processing go
// on.
void TZipBaseArchiver::DoCopyTempFileProgress(double Progress, TZipProgressPhase ProgressPhase, bool& Cancel) {
  Cancel = false;
  if (OnCopyTempFileProgress) OnCopyTempFileProgress(this, Progress, ProgressPhase, Cancel);
}

// A handler may rename DestFileName and must set Confirm itself; otherwise the built-in question
// decides.
void TZipBaseArchiver::DoConfirmOverwrite(const String& SourceFileName, String& DestFileName, bool& Confirm) {
  if (OnConfirmOverwrite) {
    OnConfirmOverwrite(this, SourceFileName, DestFileName, Confirm);
    return;
  }
  // The "to All" answers change the overwrite mode for the rest of the component's life.
  switch (MessageDlg(Format(u"Overwrite file \"%s\" with \"%s\"", {DestFileName, SourceFileName}), mtConfirmation,
                     {mbYes, mbNo, mbNoToAll, mbYesToAll})) {
    case mrYes: Confirm = true; break;
    case mrYesToAll:
      Confirm = true;
      FOptions->OverwriteMode = omAlways;
      break;
    case mrNoToAll:
      Confirm = false;
      FOptions->OverwriteMode = omNever;
      break;
    // No, closing the dialog or any other answer declines.
    default: Confirm = false; break;
  }
}

// Confirm starts true, so every file is processed unless a handler clears it.
void TZipBaseArchiver::DoConfirmProcessFile(const String& FileName, TZipProcessOperation Operation, bool& Confirm) {
  Confirm = true;
  if (OnConfirmProcessFile) OnConfirmProcessFile(this, FileName, Operation, Confirm);
}

// Without a handler the built-in prompt runs; cancelling it skips the file and leaves NewPassword
// unchanged.
void TZipBaseArchiver::DoPassword(const String& FileName, AnsiString& NewPassword, bool& SkipFile) {
  if (OnPassword) {
    OnPassword(this, FileName, NewPassword, SkipFile);
  } else {
    SkipFile = !AskPassword(FileName, NewPassword);
  }
}

void TZipBaseArchiver::DoProcessFileFailure(const String& FileName, TZipProcessOperation Operation, int NativeError,
                                            int ErrorCode, const String& ErrorMessage, TZipAction& Action) {
  // Preset so that a handler which leaves Action untouched ignores the failure.
  Action = fxaIgnore;
  if (OnProcessFileFailure) {
    OnProcessFileFailure(this, FileName, Operation, NativeError, ErrorCode, ErrorMessage, Action);
  } else {
    Action = AskFailureAction(NativeError, ErrorMessage);
  }
}

void TZipBaseArchiver::DoRequestBlankVolume(int VolumeNumber, String& VolumeFileName, bool& Cancel) {
  // A negative number is treated as the first volume: -1 becomes 0, and the handler or question
  // then shows disk #1.
  const int number = std::max(VolumeNumber, 0);
  // The name is built before the handler runs, and the handler may replace it; with no handler and
  // outside spanning mode, Cancel stays false.
  MakeVolumeFileName(VolumeFileName, number, false);
  Cancel = false;
  if (OnRequestBlankVolume) {
    OnRequestBlankVolume(this, number + 1, VolumeFileName, Cancel);
  } else if (FSpanningMode == smSpanning) {
    Cancel = !ConfirmedOk(Format(u"Please insert a blank disk #%d", {number + 1}));
  }
}

void TZipBaseArchiver::DoRequestFirstVolume(String& VolumeFileName, bool& Cancel) {
  const String given = VolumeFileName;
  // Probe is true only when no handler is assigned; the caller's name is kept in given so it can
  // be rebuilt.
  MakeVolumeFileName(VolumeFileName, 0, !OnRequestFirstVolume);
  Cancel = false;
  if (OnRequestFirstVolume) {
    OnRequestFirstVolume(this, VolumeFileName, Cancel);
  } else if (FSpanningMode == smSpanning) {
    Cancel = !ConfirmedOk(u"Please insert the first disk");
    // The inserted disk may carry the other naming scheme.
    VolumeFileName = given;
    MakeVolumeFileName(VolumeFileName, 0, true);
  } else {
    // Outside spanning mode, a missing first volume cancels unless the archive is being created.
    Cancel = !FileExists(VolumeFileName) && FileOpenMode != FileMode::fmCreate;
  }
}

void TZipBaseArchiver::DoRequestLastVolume(String& VolumeFileName, bool& Cancel) {
  MakeVolumeFileName(VolumeFileName, -1, true);
  Cancel = false;
  if (OnRequestLastVolume) {
    OnRequestLastVolume(this, VolumeFileName, Cancel);
  } else if (FSpanningMode == smSpanning) {
    String question = u"Please insert the last disk";
    // Asks until the user cancels or the file exists; the first pass asks plainly, and later
    // passes name the file that is still missing.
    do {
      Cancel = !ConfirmedOk(question);
      question = Format(u"File '%s' not found on inserted disk. Please insert last disk with required file",
                        {VolumeFileName});
    } while (!Cancel && !FileExists(VolumeFileName));
  } else {
    Cancel = !FileExists(VolumeFileName);
  }
}

void TZipBaseArchiver::DoRequestMiddleVolume(int VolumeNumber, String& VolumeFileName, bool& Cancel) {
  const String given = VolumeFileName;
  MakeVolumeFileName(VolumeFileName, VolumeNumber, !OnRequestMiddleVolume);
  Cancel = false;
  if (OnRequestMiddleVolume) {
    OnRequestMiddleVolume(this, VolumeNumber + 1, VolumeFileName, Cancel);
    return;
  }
  if (FSpanningMode == smSpanning) {
    Cancel = !ConfirmedOk(Format(u"Please insert disk #%d", {VolumeNumber + 1}));
  } else {
    Cancel = !FileExists(VolumeFileName);
  }
  // After a built-in answer the name is rebuilt from the caller's original with Probe true,
  // whatever the first build produced; a handler's name is returned as it left it.
  VolumeFileName = given;
  MakeVolumeFileName(VolumeFileName, VolumeNumber, true);
}

void TZipBaseArchiver::DoDiskFull(int VolumeNumber, const String& VolumeFileName, bool& Cancel) {
  Cancel = false;
  if (OnDiskFull) {
    OnDiskFull(this, VolumeNumber + 1, VolumeFileName, Cancel);
  } else if (FSpanningMode == smSpanning) {
    // Compares the size the spanning options give for this volume, asked with whether it is the
    // first, against the free space where VolumeFileName lies.
    Cancel = !ConfirmedOk(Format(u"Disk is full. Required free space: %d bytes, but available only: %d bytes. "
                                 u"Clean the disk or find another blank disk",
                                 {FSpanningOptions->GetVolumeSize(VolumeNumber == 0), DiskFree(VolumeFileName)}));
  } else {
    // Outside spanning mode a full disk is not asked about; it raises EZipException with
    // kNativeDiskFull.
    throw EZipException(kNativeDiskFull, nullptr);
  }
}

void TZipBaseArchiver::DoProcessVolumeFailure(TZipProcessOperation Operation, int VolumeNumber,
                                              const String& VolumeFileName, bool& Cancel) {
  // No built-in answer exists here: without a handler, Cancel keeps the caller's value.
  if (OnProcessVolumeFailure) OnProcessVolumeFailure(this, Operation, VolumeNumber + 1, VolumeFileName, Cancel);
}

void TZipBaseArchiver::DoStoreFile(String& FileName, int& FileAttr, AnsiString& Comment,
                                   const String& OriginalFileName) {
  // Without a handler the name stays in slash form; with one, the handler works on backslashes and
  // its result is turned back into slashes for the archive.
  if (!OnStoreFile) return;
  FileName = SlashesToBackslashes(FileName);
  OnStoreFile(this, FileName, FileAttr, Comment, OriginalFileName);
  FileName = BackslashesToSlashes(FileName);
}

void TZipBaseArchiver::DoExtractFile(String& FileName, uint32_t& FileAttr, const AnsiString& Comment) {
  // Converted even without a handler, so the caller always gets the backslash form.
  FileName = SlashesToBackslashes(FileName);
  if (OnExtractFile) OnExtractFile(this, FileName, FileAttr, Comment);
}
