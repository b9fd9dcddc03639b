// The network's weight-file reader on arbitrary bytes: it must never crash,
// must leave the network unchanged when it refuses the file, and gives only
// finite weights when it takes it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tessaloom/neuralnet/neuronal_net.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/fuzz/small_net.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader reports what it reads on standard output.
  fuzz::SilenceStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::ScratchPath("fuzz_net_weights");
  fuzz::WriteScratch(path, data, size);

  tessaloom::NeuronalNet net = fuzz::MakeSmallNet();
  net.first_step = 0;
  net.previous_changes = {1.0};
  const std::vector<double> before = fuzz::SmallNetWeights(net);
  const bool ok = net.load_weights_from_file(path.c_str());
  const std::vector<double> after = fuzz::SmallNetWeights(net);
  if (!ok && after != before) std::abort();
  if (ok) {
    for (double w : after) {
      if (!std::isfinite(w)) std::abort();
    }
  }
  if (net.first_step != 0 || net.previous_changes.size() != 1) std::abort();
  net.use(std::vector<double>{1.0, 0.0, 1.0});
  const int w = net.winner();
  if (w < 0 || w > 1) std::abort();
  return 0;
}
