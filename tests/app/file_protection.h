// Gives a test's settings file the permissions of a case: a mode for chmod on Linux, an access
// list (in the system's SDDL text) on Windows.
#pragma once
#include <string>

#ifdef _WIN32
using FileProtection = const wchar_t*;
// The owner, the system and the administrators: as an installer would leave a private file.
inline constexpr FileProtection kOwnerOnly = L"D:P(A;;FA;;;OW)(A;;FA;;;SY)(A;;FA;;;BA)";
inline constexpr FileProtection kOthersRead = L"D:P(A;;FA;;;OW)(A;;FR;;;WD)";
// Everyone may change it, though not read it.
inline constexpr FileProtection kOthersReachIt = L"D:P(A;;FA;;;OW)(A;;FW;;;WD)";
#else
using FileProtection = unsigned;
inline constexpr FileProtection kOwnerOnly = 0600;
inline constexpr FileProtection kOthersRead = 0644;
// The file's group may read it.
inline constexpr FileProtection kOthersReachIt = 0640;
#endif

bool Protect(const std::string& native, FileProtection protection);
