// An error as the library's entry points report it: a domain naming who
// raised it ("xml", "zip", the import's own domain), a code within that
// domain, and a description meant for users (already localized).
#ifndef TESSALOOM_PLATFORM_ERROR_H_
#define TESSALOOM_PLATFORM_ERROR_H_

#include <string>

namespace tessaloom::platform {

struct Error {
  std::string domain;
  int code = 0;
  std::string description;

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_ERROR_H_
