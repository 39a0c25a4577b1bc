/*
 * Reads the archive password from a settings file and falls back to the compiled-in value when the
 * file is missing, is not private, or holds no or an empty UpdateArchivePassword.
 */
#include "app/update_settings.h"

#include <iostream>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/ini_store.h"
#include "platform/private_file.h"

AnsiString ReadUpdateArchivePassword(const String& settingsFile) {
  const AnsiString builtIn = UPDATE_ARCHIVE_PASSWORD;
  if (!FileExists(settingsFile)) return builtIn;
  // A file that others may read or change is refused before any of it is parsed.
  if (!IsPrivateFile(settingsFile)) {
    std::cerr << "update: " << NativePath(settingsFile) << " is ignored because other users may open it ("
              << HowToMakePrivate() << ")\n";
    return builtIn;
  }
  TMemIniFile settings(settingsFile);
  String password = settings.ReadString(u"update", u"UpdateArchivePassword", String());
  return password.empty() ? builtIn : StringToAnsi(password);
}
