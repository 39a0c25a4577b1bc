// Which access lists keep a private file private on Windows. The lists are built in memory
// from SDDL text: Wine stores only what maps to Unix permissions (the owner and Everyone), so a
// file on disk could not carry the other groups.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "platform/private_file.h"
#include "platform/win/access_list.h"
#include "support/temp_folder.h"

#include <sddl.h>

namespace {

struct AccessListCase {
  const char* name;
  const wchar_t* sddl;
  bool keepsOut;
};

bool KeepsOut(const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
  BOOL present = FALSE, defaulted = FALSE;
  ACL* acl = nullptr;
  GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
  const bool keepsOut = KeepsOutOtherUsers(present ? acl : nullptr);
  LocalFree(descriptor);
  return keepsOut;
}

TEST(WindowsAccessList, OnlyTheOwnerAndTheAdministratorsMayReadOrChangeAPrivateFile) {
  const AccessListCase cases[] = {
      {"owner, system, administrators", L"D:P(A;;FA;;;OW)(A;;FA;;;SY)(A;;FA;;;BA)", true},
      {"no entries", L"D:P", true},
      {"everyone reads", L"D:P(A;;FA;;;OW)(A;;FR;;;WD)", false},
      {"users read", L"D:P(A;;FA;;;OW)(A;;FR;;;BU)", false},
      {"authenticated users write", L"D:P(A;;FA;;;OW)(A;;FW;;;AU)", false},
      {"guests have it all", L"D:P(A;;FA;;;OW)(A;;GA;;;BG)", false},
      {"interactive users append", L"D:P(A;;FA;;;OW)(A;;0x4;;;IU)", false},
      {"anonymous may change the permissions", L"D:P(A;;FA;;;OW)(A;;WD;;;AN)", false},
      {"users only see the attributes", L"D:P(A;;FA;;;OW)(A;;0x100080;;;BU)", true},
      {"users are denied", L"D:P(A;;FA;;;OW)(D;;FA;;;BU)", true},
      {"users only through inheritance", L"D:P(A;;FA;;;OW)(A;OICIIO;FA;;;BU)", true},
      {"another single user", L"D:P(A;;FA;;;OW)(A;;FA;;;S-1-5-21-1-2-3-1001)", true},
  };
  for (const AccessListCase& c : cases) EXPECT_EQ(KeepsOut(c.sddl), c.keepsOut) << c.name;
  // A null list (Wine turns "D:NO_ACCESS_CONTROL" into an empty one).
  EXPECT_FALSE(KeepsOutOtherUsers(nullptr));
}

// Files on disk are covered by the update settings suite.
TEST(WindowsAccessList, AMissingFileIsNotPrivate) {
  TempFolder dir;
  EXPECT_FALSE(IsPrivateFile(dir.Path("missing.settings")));
}

}  // namespace
#endif
