// Review days and local times, computed from the moment and its offset alone
// (no time zone database), so the virtual clock gives the same days anywhere.
#include <cstdio>
#include <ctime>

#include "review/review.h"

namespace {

constexpr int64_t secondsPerDay = 86400;
constexpr int64_t dayStartSeconds = 4 * 3600;

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int32_t ReviewDayOf(const LocalTime& when) {
  return static_cast<int32_t>(FloorDivide(when.unixSeconds + when.utcOffsetSeconds - dayStartSeconds, secondsPerDay));
}

std::string LocalIsoTime(const LocalTime& when) {
  time_t local = static_cast<time_t>(when.unixSeconds + when.utcOffsetSeconds);
  tm parts{};
  gmtime_r(&local, &parts);
  int offset = when.utcOffsetSeconds;
  char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, sign, offset / 3600, offset % 3600 / 60);
  return text;
}

std::string DayDate(int32_t day) {
  std::time_t seconds = static_cast<std::time_t>(day) * 86400;
  std::tm date{};
  gmtime_r(&seconds, &date);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
  return text;
}
