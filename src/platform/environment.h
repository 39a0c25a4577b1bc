// Environment variables and the Windows folder.
#pragma once
#include "platform/text.h"

// The variable's value, or empty when it is not set.
String GetEnvironmentVariable(const String& name);
// %WINDIR% when set, otherwise "C:\Windows" (which resolves through the drive mapping).
String GetWindowsDirectory();
// The folder of the running program, in engine form, ending with no separator.
String ProgramFolder();
