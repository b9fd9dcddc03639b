// The built-in chord-root network: a 24-15-15-12 network with trained weights,
// built when the library is loaded. Input i is 1.0 when a chord holds the
// interval of i semitones above its lowest note; the winner among the 12
// outputs is the root's distance in semitones above the lowest note.
#ifndef TESSALOOM_NEURALNET_CHORD_ROOT_NET_H_
#define TESSALOOM_NEURALNET_CHORD_ROOT_NET_H_

#include <span>

#include "tessaloom/neuralnet/net_properties.h"
#include "tessaloom/neuralnet/neuronal_net.h"

namespace tessaloom {

// The trained weights in the network's weight order (writable, never
// written by the library).
extern double weight_definitions[765];
// Properties of the built-in network (weighted sum, logistic with slope 0.2
// and threshold 2.0, no output function) with `weight_definitions`.
extern const TPredefinedWeights ChordAnalysisNeuronalNet;
// The network built from `ChordAnalysisNeuronalNet`, alive until the process
// ends. Direct use computes with the shared neuron settings like every
// network and is not locked; the functions below lock it.
extern NeuronalNet& NetForSingleChordAnalysis;

// The winner of the built-in network for the given inputs (at most its input
// count is read; missing inputs count as 0.0). Computes with the settings of
// `ChordAnalysisNeuronalNet`, so that other networks and
// `Neuron::SetCalcParams` cannot change the answer. Thread-safe: the network
// is locked from filling its inputs to reading its winner.
int ChordRootNetWinner(std::span<const double> inputs);

// The built-in network's input count (24), read under its lock.
int ChordRootNetInputCount();

}  // namespace tessaloom

#endif  // TESSALOOM_NEURALNET_CHORD_ROOT_NET_H_
