#include "platform/private_file.h"

#include <aclapi.h>

#include "platform/win/access_list.h"

// The file's access list is examined rather than tried with a user's token: the question is
// who else may open the file, not whether we may.
bool IsPrivateFile(const String& path) {
  ACL* acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  const bool isPrivate = KeepsOutOtherUsers(acl);
  LocalFree(descriptor);
  return isPrivate;
}

const char* HowToMakePrivate() { return "allow only its owner and the administrators to read and change it"; }
