// Layer computation with explicitly given settings. The shared settings of
// `Neuron` are one case of it; the chord-root query uses the built-in
// network's own settings, whatever the shared ones are.
#ifndef TESSALOOM_NEURALNET_LAYER_CALC_H_
#define TESSALOOM_NEURALNET_LAYER_CALC_H_

#include "tessaloom/neuralnet/neuron.h"

namespace tessaloom {
class NeuronalNet;
}

namespace tessaloom::neuralnet_internal {

struct LayerCalcSettings {
  INPUT_TYPE input_type;
  ACT_TYPE activation_type;
  OUTPUT_TYPE output_type;
  double slope;
  double threshold;
  double output_threshold;
  bool fast;  // weighted sum, logistic, no output function
};

// A snapshot of the shared settings of `Neuron`.
LayerCalcSettings SharedLayerCalcSettings();
// The settings of a network's neuron record.
LayerCalcSettings LayerCalcSettingsFor(const TNeuronProp& prop);

// `Neuron::calcVec` with the given settings.
void CalcLayer(const LayerCalcSettings& settings, Neuron* const* layer, const double* x, int n,
               double* out, int m);

// The forward pass of `net` over its current inputs with the given settings.
void ForwardPass(NeuronalNet& net, const LayerCalcSettings& settings);

}  // namespace tessaloom::neuralnet_internal

#endif  // TESSALOOM_NEURALNET_LAYER_CALC_H_
