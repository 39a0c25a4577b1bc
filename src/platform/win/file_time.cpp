/*
 * Converts between UTC file times and packed DOS date-times through local time. The date fills the
 * high 16 bits and the time the low 16.
 */
#include "platform/win/file_time.h"

namespace {

constexpr uint32_t kEarliestDosDateTime = (1u << 21) | (1u << 16);  // 1980-01-01 00:00:00

}  // namespace

uint32_t FileTimeToDos(const FILETIME& utc) {
  FILETIME local{};
  WORD date = 0, time = 0;
  if (!FileTimeToLocalFileTime(&utc, &local)) return kEarliestDosDateTime;
  if (::FileTimeToDosDateTime(&local, &date, &time)) return static_cast<uint32_t>(date) << 16 | time;
  SYSTEMTIME st{};
  // A local time the system cannot pack is either before 1980, which gives the earliest value, or
  // beyond the DOS range. In the second case it is retried with the year set to 2107, keeping its
  // month, day and time.
  if (!FileTimeToSystemTime(&local, &st) || st.wYear < 1980) return kEarliestDosDateTime;
  st.wYear = 2107;
  if (!SystemTimeToFileTime(&st, &local) || !::FileTimeToDosDateTime(&local, &date, &time)) return kEarliestDosDateTime;
  return static_cast<uint32_t>(date) << 16 | time;
}

bool DosToFileTime(uint32_t dosDateTime, FILETIME& utc) {
  FILETIME local{};
  const WORD date = static_cast<WORD>(dosDateTime >> 16), time = static_cast<WORD>(dosDateTime & 0xFFFF);
  // The system accepts out-of-range fields and carries them over; the engine wants them refused.
  const unsigned month = (date >> 5) & 0x0F, day = date & 0x1F;
  // Seconds are stored halved, so a field of 29 means 58.
  const unsigned hour = (time >> 11) & 0x1F, minute = (time >> 5) & 0x3F, second = (time & 0x1F) * 2;
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
  return ::DosDateTimeToFileTime(date, time, &local) && LocalFileTimeToFileTime(&local, &utc);
}
