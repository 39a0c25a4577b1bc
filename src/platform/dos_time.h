// MS-DOS date-time values (date in the high 16 bits, time in the low 16 bits, local time).
#pragma once
#include <cstdint>
#include <ctime>

// Local time zone data are loaded once; later conversions make no system call.
uint32_t UnixTimeToDosDateTime(std::time_t t);
// Returns -1 for a value that names no valid date-time.
std::time_t DosDateTimeToUnixTime(uint32_t dosDateTime);
