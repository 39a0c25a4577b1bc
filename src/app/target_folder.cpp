/*
 * Builds the content folder: for item 0 under ALLUSERSPROFILE, for any other item under the XP
 * profile folder on the Windows directory's drive.
 */
#include "app/target_folder.h"

#include "platform/environment.h"

namespace {
constexpr char16_t kContentFolder[] = u"\\Zorivento\\source\\html\\";
constexpr char16_t kXpProfileFolder[] = u"Documents and Settings\\All Users\\Application Data";
}  // namespace

String TargetFolder(int radioItem) {
  if (radioItem == 0) return GetEnvironmentVariable(u"ALLUSERSPROFILE") + kContentFolder;
  // The first three characters are the drive root, e.g. "C:\Windows" gives "C:\".
  String driveRoot = Trim(GetWindowsDirectory()).substr(0, 3);
  return driveRoot + kXpProfileFolder + kContentFolder;
}
