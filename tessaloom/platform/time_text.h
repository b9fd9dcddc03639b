// Local time as text in the fixed form "Sat Dec 19 12:05:31 2026\n": English
// day and month names whatever the process locale, and safe to call from
// several threads at once.
#ifndef TESSALOOM_PLATFORM_TIME_TEXT_H_
#define TESSALOOM_PLATFORM_TIME_TEXT_H_

#include <ctime>
#include <string>

namespace tessaloom::platform {

// The broken-down time `t` in that form, the line end included (25
// characters for years 1000 to 9999). Fields outside their ranges give "???"
// for the names and their plain numbers otherwise.
std::string AsctimeText(const std::tm& t);

// The current local time in that form.
std::string LocalAsctimeNow();

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_TIME_TEXT_H_
