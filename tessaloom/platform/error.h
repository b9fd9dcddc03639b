// An error as the library's entry points report it: a domain naming who
// raised it ("xml", "zip", the import's own domain), a code within that
// domain, a description meant for users (already localized) and, for errors
// in a document, where they were found (1-based; 0 where not known).
#ifndef TESSALOOM_PLATFORM_ERROR_H_
#define TESSALOOM_PLATFORM_ERROR_H_

#include <string>

namespace tessaloom::platform {

struct Error {
  std::string domain;
  int code = 0;
  std::string description;
  int line = 0;
  int column = 0;

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_ERROR_H_
