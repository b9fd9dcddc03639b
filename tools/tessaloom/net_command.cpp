// `tessaloom net`: the built-in chord-root network.
//   net root INTERVAL...   the winner for the intervals (0..23 semitones above
//                          the lowest note), e.g. `net root 0 3 8` prints 8
//   net report MODE        the network's report in MODE 0..4
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "tessaloom/neuralnet/chord_root_net.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {
namespace {

// A whole argument as a number in lo..hi.
bool ParseInt(const std::string& text, int lo, int hi, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty() && value >= lo && value <= hi;
}

}  // namespace

int RunNet(const Args& args) {
  if (args.size() >= 2 && args[0] == "root") {
    std::vector<double> inputs(24, 0.0);
    for (std::size_t i = 1; i < args.size(); ++i) {
      int interval = 0;
      if (!ParseInt(args[i], 0, 23, interval)) return Usage();
      inputs[static_cast<std::size_t>(interval)] = 1.0;
    }
    std::printf("%d\n", tessaloom::ChordRootNetWinner(inputs));
    return 0;
  }
  if (args.size() == 2 && args[0] == "report") {
    int mode = 0;
    if (!ParseInt(args[1], 0, 4, mode)) return Usage();
    const std::string report = tessaloom::NetForSingleChordAnalysis.weights_to_text(mode, -1.0, -1.0, {});
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
  }
  return Usage();
}

}  // namespace tessaloom_cli
