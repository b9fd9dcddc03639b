// `tessaloom key` and `tessaloom note`: not built yet.
#include <iostream>
#include "tools/tessaloom/commands.h"
namespace tessaloom_cli {
int RunKey(const Args&) { std::cerr << "tessaloom: key is not available yet\n"; return 2; }
int RunNote(const Args&) { std::cerr << "tessaloom: note is not available yet\n"; return 2; }
}  // namespace tessaloom_cli
