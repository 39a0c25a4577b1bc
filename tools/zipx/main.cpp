// zipx: lists, tests and extracts ZIP archives through the archive component.
#include <iostream>

#include "archiver/zip_archiver.h"
#include "arguments.h"
#include "cat_entry.h"
#include "entry_run.h"
#include "help_text.h"
#include "listing.h"
#include "password.h"
#include "platform/exception.h"
#include "platform/files.h"

namespace {

// Exit status for a command line that cannot be obeyed or an archive that cannot be opened; other
// component errors give 1.
constexpr int kBadInvocation = 2;

int RunCommand(const ZipxArguments& args) {
  TZipArchiver zip(nullptr);
  // Set before the archive is opened. GivenPassword throws UsageError for an unreadable password
  // file, which main turns into status 2.
  zip.SetPassword(GivenPassword(args));
  zip.SetFileName(EnginePath(args.archive));
  try {
    // Read-only: a missing archive is an error here, never a new empty one.
    zip.OpenArchive(FileMode::fmOpenRead | FileMode::fmShareDenyNone);
  } catch (const Exception& e) {
    std::cerr << "zipx: " << StringToUtf8(e.Message()) << '\n';
    return kBadInvocation;
  }
  switch (args.command) {
    case ZipxCommand::List:
      ListEntries(zip, args.json, std::cout);
      return 0;
    case ZipxCommand::Cat:
      // The parser has already made sure cat has exactly one operand.
      return CatEntry(zip, args.operands.front());
    // Only test and extract get here: main handles help and version, and list and cat return
    // above.
    default: {
      EntryReport report(args.command == ZipxCommand::Extract ? "extract" : "test", args.json, std::cout,
                         std::cerr);
      return RunEntries(zip, args, report);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Skips the program name.
    const ZipxArguments args = ParseArguments({argv + 1, argv + argc});
    if (args.command == ZipxCommand::Help) {
      std::cout << kZipxHelp;
      return 0;
    }
    if (args.command == ZipxCommand::Version) {
      std::cout << kZipxVersion;
      return 0;
    }
    return RunCommand(args);
  } catch (const UsageError& e) {
    std::cerr << "zipx: " << e.what() << '\n';
    return kBadInvocation;
  } catch (const Exception& e) {
    std::cerr << "zipx: " << StringToUtf8(e.Message()) << '\n';
    return 1;
  }
}
