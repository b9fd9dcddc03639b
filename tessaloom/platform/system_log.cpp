/*
 * Copies each message first, since a string_view need not end in the zero that "%s" needs.
 */
#include "tessaloom/platform/system_log.h"

#include <syslog.h>

#include <string>

namespace tessaloom::platform {

void LogToSystem(std::string_view message) {
  const std::string text(message);
  syslog(LOG_USER | LOG_DEBUG, "%s", text.c_str());
}

}  // namespace tessaloom::platform
