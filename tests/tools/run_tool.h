// Runs the built `tessaloom` program as a host's script would, for the tests
// of its commands.
#ifndef TESSALOOM_TESTS_TOOLS_RUN_TOOL_H_
#define TESSALOOM_TESTS_TOOLS_RUN_TOOL_H_

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tool_test {

struct RunResult {
  std::string out;  // standard output
  int status = -1;  // exit status, -1 when the program did not exit normally
};

// Runs the program with `args` (shell words); standard error is discarded.
inline RunResult RunTessaloom(const std::string& args) {
  const std::string command = std::string(TESSALOOM_TOOLS_DIR "/tessaloom ") + args + " 2>/dev/null";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tool_test

#endif  // TESSALOOM_TESTS_TOOLS_RUN_TOOL_H_
