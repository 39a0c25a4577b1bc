/*
 * Decides whether a DACL keeps other users out by walking its entries and rejecting the list at
 * the first allow entry that grants a broad group data or change rights. An unreadable entry or a
 * null list also rejects it.
 */
#include "platform/win/access_list.h"

#include <sddl.h>

namespace {

constexpr const wchar_t* kBroadGroups[] = {L"S-1-1-0", L"S-1-5-7", L"S-1-5-4", L"S-1-5-11", L"S-1-5-32-545",
                                           L"S-1-5-32-546"};

constexpr ACCESS_MASK kReadOrChange = FILE_READ_DATA | FILE_WRITE_DATA | FILE_APPEND_DATA | WRITE_DAC | WRITE_OWNER |
                                      GENERIC_READ | GENERIC_WRITE | GENERIC_ALL;

// Each call converts every SID text afresh and frees it again; a text that fails to convert is
// skipped and never matches.
bool IsBroadGroup(PSID sid) {
  for (const wchar_t* text : kBroadGroups) {
    PSID group = nullptr;
    if (!ConvertStringSidToSidW(text, &group)) continue;
    const bool same = EqualSid(sid, group);
    LocalFree(group);
    if (same) return true;
  }
  return false;
}

// An entry that cannot be read counts as letting others in.
bool LetsOthersIn(const ACL* acl, DWORD index) {
  void* entry = nullptr;
  if (!GetAce(const_cast<ACL*>(acl), index, &entry)) return true;
  const auto* header = static_cast<const ACE_HEADER*>(entry);
  // Deny entries, other entry kinds and inherit-only entries never reject the list.
  if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) return false;
  auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
  return (allowed->Mask & kReadOrChange) != 0 && IsBroadGroup(&allowed->SidStart);
}

}  // namespace

bool KeepsOutOtherUsers(const ACL* acl) {
  if (acl == nullptr) return false;
  for (DWORD i = 0; i < acl->AceCount; ++i)
    if (LetsOthersIn(acl, i)) return false;
  return true;
}
