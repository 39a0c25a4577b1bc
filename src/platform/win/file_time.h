// MS-DOS date-times (local time) to and from the system's file times (UTC), through the
// system's own local-time rules.
#pragma once
#include <cstdint>

#include "platform/win/windows_api.h"

// Times before 1980 give the earliest MS-DOS date, times after 2107 the last year.
uint32_t FileTimeToDos(const FILETIME& utc);
// False for a value that names no valid date-time.
bool DosToFileTime(uint32_t dosDateTime, FILETIME& utc);
