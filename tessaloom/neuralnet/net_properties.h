// The property records of a feed-forward network: its counts, its hidden
// layers and neuron settings, and a network's weight table.
#ifndef TESSALOOM_NEURALNET_NET_PROPERTIES_H_
#define TESSALOOM_NEURALNET_NET_PROPERTIES_H_

#include <cstdint>

#include "tessaloom/neuralnet/neuron.h"

namespace tessaloom {

struct TFixedNetProp {
  std::uint64_t input_count;
  std::uint64_t output_count;
};

struct TDynNetProp {
  std::int32_t hidden_layer_count;           // 1 to 4
  std::int32_t neurons_per_hidden_layer[4];  // entries from hidden_layer_count on are not used
  TNeuronProp neuron_prop;
};

// A network with its weights. `weights` is not owned by the record: it points
// at static data in a compiled-in record, and at an array the caller owns
// (and releases with delete[]) in the result of `NeuronalNet::get_weights`.
//
// Weight order of every weight table: hidden layer 0, neuron 0, its weights
// 0..n-1, then the other neurons of that layer, then hidden layers 1, 2, 3
// the same way, then the output neurons. Weight i of a neuron multiplies
// position i of the layer before it.
struct TPredefinedWeights {
  TFixedNetProp fixed_prop;
  TDynNetProp dyn_prop;
  double* weights;
};

// What `NeuronalNet::load_net_properties_from_file` reads.
struct TNetProp {
  TFixedNetProp fixed_prop;
  TDynNetProp dyn_prop;
};

}  // namespace tessaloom

#endif  // TESSALOOM_NEURALNET_NET_PROPERTIES_H_
