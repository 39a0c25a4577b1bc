#include "app/update_settings.h"

#include <sys/stat.h>

#include <iostream>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/ini_store.h"

namespace {

bool ReadableByOthers(const String& file) {
  struct stat st {};
  return ::stat(NativePath(file).c_str(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

}  // namespace

AnsiString ReadUpdateArchivePassword(const String& settingsFile) {
  const AnsiString builtIn = UPDATE_ARCHIVE_PASSWORD;
  if (!FileExists(settingsFile)) return builtIn;
  if (ReadableByOthers(settingsFile)) {
    std::cerr << "update: " << NativePath(settingsFile)
              << " is ignored because others may read it (chmod 600 makes it count)\n";
    return builtIn;
  }
  TMemIniFile settings(settingsFile);
  String password = settings.ReadString(u"update", u"UpdateArchivePassword", String());
  return password.empty() ? builtIn : StringToAnsi(password);
}
