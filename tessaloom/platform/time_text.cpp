/*
 * Builds the text by hand from fixed English name tables, and sends the current local time through
 * the same formatter.
 */
#include "tessaloom/platform/time_text.h"

#include <cstdio>

namespace tessaloom::platform {

std::string AsctimeText(const std::tm& t) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* day = (t.tm_wday >= 0 && t.tm_wday < 7) ? kDays[t.tm_wday] : "???";
  const char* month = (t.tm_mon >= 0 && t.tm_mon < 12) ? kMonths[t.tm_mon] : "???";
  // snprintf with %d is locale-independent; the year is widened so that no
  // tm_year can overflow.
  char buf[96];
  // %3d sets the day in three columns: day 5 gives "Jan  5", day 19 "Jan 19".
  std::snprintf(buf, sizeof buf, "%s %s%3d %.2d:%.2d:%.2d %lld\n", day, month, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, 1900LL + t.tm_year);
  return buf;
}

std::string LocalAsctimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the conversion fails, the zeroed fields still give a line of the usual form: "Sun Jan  0
  // 00:00:00 1900".
  if (localtime_r(&now, &local) == nullptr) return AsctimeText(std::tm{});
  return AsctimeText(local);
}

}  // namespace tessaloom::platform
