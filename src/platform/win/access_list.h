// The rule behind IsPrivateFile on Windows, over a file's access list (DACL).
#pragma once
#include "platform/win/windows_api.h"

// False when an entry allows a group that stands for every user of the machine (Everyone,
// Anonymous, Interactive, Authenticated Users, Users, Guests) to read the file's data or to
// change the file, its permissions or its owner; also false for a missing list (null DACL),
// which lets everyone in. Entries that only pass on to children do not count.
bool KeepsOutOtherUsers(const ACL* acl);
