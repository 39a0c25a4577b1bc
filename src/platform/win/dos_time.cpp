/*
 * Converts Unix times to and from packed DOS date-times by way of FILETIME, so the local-time and
 * range handling of the file-time helpers applies.
 */
#include "platform/dos_time.h"

#include "platform/win/file_time.h"

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochInFileTime = 116444736000000000;
constexpr int64_t kTicksPerSecond = 10000000;

FILETIME UnixTimeToFileTime(std::time_t t) {
  // Example: t = 1 gives 10,000,000 + 116444736000000000 ticks, split into low and high 32-bit
  // halves.
  const uint64_t ticks = static_cast<uint64_t>(t * kTicksPerSecond + kUnixEpochInFileTime);
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

std::time_t FileTimeToUnixTime(const FILETIME& ft) {
  const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime);
  return static_cast<std::time_t>((ticks - kUnixEpochInFileTime) / kTicksPerSecond);
}

}  // namespace

uint32_t UnixTimeToDosDateTime(std::time_t t) { return FileTimeToDos(UnixTimeToFileTime(t)); }

std::time_t DosDateTimeToUnixTime(uint32_t dosDateTime) {
  FILETIME ft{};
  // A value that names no valid date-time gives -1.
  return DosToFileTime(dosDateTime, ft) ? FileTimeToUnixTime(ft) : -1;
}
