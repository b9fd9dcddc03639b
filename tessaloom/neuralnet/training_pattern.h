// One example for training a network: input values with the wanted outputs.
#ifndef TESSALOOM_NEURALNET_TRAINING_PATTERN_H_
#define TESSALOOM_NEURALNET_TRAINING_PATTERN_H_

#include <string>
#include <vector>

namespace tessaloom {

struct training_pattern {
  std::vector<double> inputs;   // one value per network input
  std::vector<double> outputs;  // the wanted value of each output neuron
  double learning_rate;         // of the training step made with this pattern
  std::string telling_name;     // for messages and reports
};

}  // namespace tessaloom

#endif  // TESSALOOM_NEURALNET_TRAINING_PATTERN_H_
