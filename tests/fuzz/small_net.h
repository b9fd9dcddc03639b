// The small network the file-reader fuzz targets load into.
#ifndef TESSALOOM_TESTS_FUZZ_SMALL_NET_H_
#define TESSALOOM_TESTS_FUZZ_SMALL_NET_H_

#include <vector>

#include "tessaloom/neuralnet/neuronal_net.h"

namespace fuzz {

// 3 inputs, 2 hidden neurons, 2 outputs: 10 weights.
inline constexpr std::size_t kSmallNetWeights = 10;

inline tessaloom::NeuronalNet MakeSmallNet() {
  int hidden[] = {2};
  return tessaloom::NeuronalNet(3, 1, hidden, 2, tessaloom::INPUT_SUM, tessaloom::ACT_SIGM, 0.2, 2.0,
                                tessaloom::OUTPUT_NONE, 0.0);
}

// The network's weights in its weight order.
inline std::vector<double> SmallNetWeights(tessaloom::NeuronalNet& net) {
  tessaloom::TPredefinedWeights w = net.get_weights();
  std::vector<double> v(w.weights, w.weights + kSmallNetWeights);
  delete[] w.weights;
  return v;
}

}  // namespace fuzz

#endif  // TESSALOOM_TESTS_FUZZ_SMALL_NET_H_
