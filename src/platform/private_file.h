// Whether a file holds a secret safely: a settings file with a password counts only when other
// users can neither read it nor (on Windows, where a program's folder is often writable by all
// its users) change it.
#pragma once
#include "platform/text.h"

// True when the file exists and nobody but its owner (and the system's administrators) may
// read it; on Windows also nobody else may write it. False when that cannot be told.
bool IsPrivateFile(const String& path);
// What the user does to make a file private, for the message that ignores it.
const char* HowToMakePrivate();
