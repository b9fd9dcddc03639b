// `tessaloom scale` and `tessaloom keysig`: not built yet.
#include <iostream>
#include "tools/tessaloom/commands.h"
namespace tessaloom_cli {
int RunScale(const Args&) { std::cerr << "tessaloom: scale is not available yet\n"; return 2; }
int RunKeysig(const Args&) { std::cerr << "tessaloom: keysig is not available yet\n"; return 2; }
}  // namespace tessaloom_cli
