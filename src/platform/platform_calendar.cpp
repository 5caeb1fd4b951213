// The player's calendar day, from the system's clock and time zone.
#include <ctime>

#include "platform/platform.h"

long local_day_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Days from 1970-01-01 of the local date (the civil calendar's count, without the time zone's offset).
  const int y = local.tm_year + 1900 - (local.tm_mon < 2);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int m = local.tm_mon + 1;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return (long)era * 146097 + doe - 719468;
}
