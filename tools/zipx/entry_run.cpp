/*
 * Runs zipx test or extract. SelectEntries sets the component's masks. RunEntries then wires the
 * password, progress and failure events to a ProgressBar and an EntryTracker and calls
 * ExtractFiles or TestFiles. The tracker pairs each entry's start and end events and turns them
 * into EntryReport lines, clearing the bar first so that report and prompt text start on a clean
 * line. The summary is written once the operation returns.
 */
#include "entry_run.h"

#include <unistd.h>

#include "archiver/zip_archiver.h"
#include "extract/selection.h"
#include "password.h"
#include "progress_bar.h"
#include "platform/files.h"

namespace {

// Masks are typed with "/" but are given to the component in backslash form.
String LocalMask(const std::string& utf8) { return ReplaceAll(Utf8ToString(utf8), u'/', u'\\'); }

void SelectEntries(TZipArchiver& zip, const ZipxArguments& args) {
  // Clears any masks left on the component, so only this call's operands and exclusions select
  // entries.
  zip.FileMasks().Clear();
  zip.ExclusionMasks().Clear();
  // With no operands, "*.*" is the only file mask, which selects every entry.
  if (args.operands.empty()) zip.FileMasks().Add(u"*.*");
  for (const std::string& mask : args.operands) zip.FileMasks().Add(LocalMask(mask));
  for (const std::string& mask : args.exclusions) zip.ExclusionMasks().Add(LocalMask(mask));
  zip.Options().Recurse = true;
  zip.Options().SearchAttr = kAllEntriesSearchAttr;
}

void SetExtractionOptions(TZipArchiver& zip, const ZipxArguments& args) {
  if (args.targetDir) {
    String base = EnginePath(*args.targetDir);
    // Ensures the base folder always ends in a backslash, whatever form the argument took.
    if (!EndsWith(base, u"\\")) base += u'\\';
    zip.SetBaseDir(base);
    // Made when missing, as unzip -d does; without folders the component would not make it.
    ForceDirectories(base);
  }
  // CreateDirs is the inverse of --no-dirs, and without -o the overwrite mode stays omAlways.
  zip.Options().CreateDirs = !args.noDirs;
  zip.Options().OverwriteMode = args.overwrite;
}

// Follows one entry from its start event to its end event; a failure ends it early.
class EntryTracker {
 public:
  EntryTracker(TZipArchiver& zip, EntryReport& report, ProgressBar& bar) : zip_(zip), report_(report), bar_(bar) {}

  void OnFile(const String& storedName, TZipProgressPhase phase) {
    if (phase == ppStart) {
      // Stored names are reported with backslashes, the same form as the masks.
      current_ = ReplaceAll(storedName, u'/', u'\\');
      open_ = true;
      bar_.StartEntry(current_);
    } else if (phase == ppProcess) {
      bar_.EntryBytes(zip_.FProgress);
    } else if (phase == ppEnd && open_) {
      open_ = false;
      bar_.Clear();
      // If FSkipFile is set at the end, the password event declined this entry.
      if (zip_.FSkipFile) {
        report_.Skipped(current_);
      } else {
        report_.Ok(current_);
      }
    }
  }

  void OnFailure(const String& localName, int native, const String& message) {
    // Closes the entry so that any following end event for it is ignored.
    open_ = false;
    bar_.Clear();
    report_.Failed(localName, native, message);
  }

 private:
  TZipArchiver& zip_;
  EntryReport& report_;
  ProgressBar& bar_;
  String current_;
  bool open_ = false;
};

}  // namespace

int RunEntries(TZipArchiver& zip, const ZipxArguments& args, EntryReport& report) {
  SelectEntries(zip, args);
  // The overwrite question is asked on the terminal line the bar would draw on.
  ProgressBar bar(::isatty(STDERR_FILENO) == 1 && args.overwrite != omPrompt);
  EntryTracker tracker(zip, report, bar);
  zip.OnPassword = [&](TComponent* sender, const String& name, AnsiString& password, bool& skip) {
    // The bar is cleared so the question does not land on the bar's line.
    bar.Clear();
    AskPasswordOnTerminal(sender, name, password, skip);
  };
  zip.OnOverallProgress = [&](TComponent*, double percent, TZipProcessOperation, TZipProgressPhase, bool&) {
    bar.Overall(percent);
  };
  zip.OnFileProgress = [&](TComponent*, const String& name, double, TZipProcessOperation, TZipProgressPhase phase,
                           bool&) { tracker.OnFile(name, phase); };
  zip.OnProcessFileFailure = [&](TComponent*, const String& name, TZipProcessOperation, int native, int,
                                 const String& message, TZipAction& action) {
    tracker.OnFailure(name, native, message);
    // fxaAbort ends the whole operation at the first failure, while fxaIgnore moves on to the next
    // entry.
    action = args.stopOnError ? fxaAbort : fxaIgnore;
  };
  if (args.command == ZipxCommand::Extract) {
    SetExtractionOptions(zip, args);
    zip.ExtractFiles();
  } else {
    zip.TestFiles();
  }
  // Wipes any bar left by the last progress event before the summary line.
  bar.Clear();
  report.Summary();
  return report.ExitCode();
}
