/*
 * Applies a FileProtection value: on Windows the SDDL text becomes a descriptor that is set as the
 * file's access list; elsewhere it is a chmod mode.
 */
#include "file_protection.h"

#ifdef _WIN32
#include <windows.h>
#include <sddl.h>

bool Protect(const std::string& native, FileProtection protection) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // Returns false when the text does not parse; the descriptor is freed with LocalFree whether or
  // not applying it succeeds.
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(protection, SDDL_REVISION_1, &descriptor, nullptr))
    return false;
  const std::wstring path(native.begin(), native.end());  // test folders have ASCII names
  const bool applied = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor);
  LocalFree(descriptor);
  return applied;
}
#else
#include <sys/stat.h>

bool Protect(const std::string& native, FileProtection protection) { return ::chmod(native.c_str(), protection) == 0; }
#endif
