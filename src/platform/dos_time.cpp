/*
 * Converts between Unix time and packed MS-DOS date-time values in local time, loading the time
 * zone once before either direction.
 */
#include "platform/dos_time.h"

#include <cstdlib>
#include <mutex>

namespace {

// With TZ unset glibc re-reads /etc/localtime at every conversion; naming the zone file once
// makes later conversions use the loaded data.
void LoadTimeZoneOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
    tzset();
  });
}

}  // namespace

uint32_t UnixTimeToDosDateTime(std::time_t t) {
  LoadTimeZoneOnce();
  std::tm tm{};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  // Years before 1980 cannot be encoded and map to the earliest value the format holds. Years past
  // 2107 are capped at the limit of the 7-bit year field.
  if (year < 1980) return (0u << 25) | (1u << 21) | (1u << 16);  // earliest MS-DOS date
  if (year > 2107) year = 2107;
  uint32_t date = ((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday;
  // 14:30:47 packs as (14<<11)|(30<<5)|23 = 29655. Seconds are stored halved, so an odd second
  // drops.
  uint32_t time = (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2);
  return (date << 16) | time;
}

std::time_t DosDateTimeToUnixTime(uint32_t dosDateTime) {
  LoadTimeZoneOnce();
  uint32_t date = dosDateTime >> 16, time = dosDateTime & 0xFFFF;
  std::tm tm{};
  tm.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
  tm.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
  tm.tm_mday = static_cast<int>(date & 0x1F);
  tm.tm_hour = static_cast<int>((time >> 11) & 0x1F);
  tm.tm_min = static_cast<int>((time >> 5) & 0x3F);
  tm.tm_sec = static_cast<int>((time & 0x1F) * 2);
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
    return -1;
  // -1 lets mktime decide from the zone rules whether daylight saving applies.
  tm.tm_isdst = -1;
  return mktime(&tm);
}
