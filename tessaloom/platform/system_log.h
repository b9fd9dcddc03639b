// Messages to the system log (syslog(3)), for conditions a caller is not told
// about but an operator may want to see.
#ifndef TESSALOOM_PLATFORM_SYSTEM_LOG_H_
#define TESSALOOM_PLATFORM_SYSTEM_LOG_H_

#include <string_view>

namespace tessaloom::platform {

// Writes `message` to the system log at debug priority, under the process's
// identity. The text is passed as data, never as a format.
void LogToSystem(std::string_view message);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_SYSTEM_LOG_H_
