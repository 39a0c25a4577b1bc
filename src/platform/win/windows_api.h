// The Windows API for the platform layer's Windows implementation, with the macros that would
// rename the engine's own functions (DeleteFile, GetEnvironmentVariable, OemToAnsi, ...) removed, and the
// conversions between engine text and wide strings. Engine text is UTF-16 like the API's.
#pragma once
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "platform/text.h"

#undef DeleteFile
#undef GetEnvironmentVariable
#undef GetWindowsDirectory
#undef OemToAnsi

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline String FromWide(std::wstring_view text) { return String(text.begin(), text.end()); }

// The system's text for an error code, without the trailing line end.
String SystemErrorText(DWORD error);
