// The setting UpdateArchivePassword: the password of the update archive's entries. Its
// default is compiled in (the build setting UPDATE_ARCHIVE_PASSWORD); a settings file
// "update.settings" next to the program may replace it:
//
//   [update]
//   UpdateArchivePassword=...
//
// The file is read only when it is private (nobody but its owner may read it, and on Windows
// nobody else may change it either); otherwise it is ignored with a warning. The password
// itself is never printed or logged.
#pragma once
#include "platform/text.h"

// The password from the given settings file, or the compiled-in default.
AnsiString ReadUpdateArchivePassword(const String& settingsFile);
