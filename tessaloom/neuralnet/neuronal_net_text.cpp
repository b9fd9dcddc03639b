// The text forms of a network: the report in its five modes (with the
// C-source weight table and the property file), the two readers of the
// property file, and the trace.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "tessaloom/neuralnet/neuronal_net.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/time_text.h"

namespace tessaloom {
namespace {

// Longest line the readers take (the line end not counted); a longer one ends
// the reading.
constexpr std::size_t kMaxLineLength = 499;
// A label is looked for at start offsets up to this one.
constexpr std::size_t kMaxLabelOffset = 449;

// The report, the weight table and the property file share this precision, so changing it also
// changes the weights that a saved file gives back.
std::string Num(double v) { return platform::GeneralText(v, 6); }
std::string Int(long long v) { return platform::IntText(v); }
std::string Count(std::uint64_t v) { return platform::UnsignedText(v); }

// Writes by length and without a format string, so a '%' in the text is plain data.
void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The words are both written by weights_to_text and looked for by load_net_properties_from_file,
// so a changed word no longer matches in files saved before. A value outside the enumeration gives
// the empty string, which callers test for before they add separators.
const char* InputWord(INPUT_TYPE t) {
  switch (t) {
    case INPUT_SUM: return "INPUT_SUM";
    case INPUT_MIN: return "INPUT_MIN";
    case INPUT_MAX: return "INPUT_MAX";
    case INPUT_AVG: return "INPUT_AVG";
    case INPUT_PROD: return "INPUT_PROD";
  }
  return "";
}

// Serves writer and reader in the same way as InputWord; IsKnown depends on the empty string for
// an unlisted value.
const char* ActivationWord(ACT_TYPE t) {
  switch (t) {
    case ACT_SIGM: return "ACT_SIGM";
    case ACT_LIN: return "ACT_LIN";
    case ACT_TANHYP: return "ACT_TANHYP";
    case ACT_IDENT: return "ACT_IDENT";
  }
  return "";
}

bool IsKnown(ACT_TYPE t) { return *ActivationWord(t) != '\0'; }

// A pattern name on one line, so that it cannot shift the readers of a
// saved report onto wrong lines.
std::string OneLine(std::string name) {
  // Each line break becomes one space, so the length stays the same and "\r\n" turns into two
  // spaces.
  for (char& c : name) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return name;
}

// The last value gets a comma too. In the weight table this keeps one neuron's row separated from
// the next, and C allows the comma before the closing brace.
void AppendValues(std::string& s, const double* values, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    s += Num(values[i]);
    s += ", ";
  }
}

// The whole file at `path`, or no value when it is no regular file, cannot
// be read whole or is larger than the readers take. A read error never
// escapes as an exception.
std::optional<std::string> ReadNetFile(char const* path) {
  platform::FileReadOptions options;
  options.max_bytes = static_cast<std::size_t>(NeuronalNet::kMaxFileSize);
  platform::FileReadResult file = platform::ReadWholeFile(path, options);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

// Reads a text in lines split at '\n'; the text after the last line end
// (empty when the text ends with one) is a last line of its own.
class LineReader {
 public:
  // Keeps only a view, so the text must outlive the reader. Both loading methods hold the file's
  // text in a local declared before it.
  explicit LineReader(std::string_view text) : text_(text) {}

  enum Result { kLine, kEnd, kTooLong };
  // Gives "a", "b" and an empty line for "a\nb\n", but only "a" and "b" for "a\nb"; an empty text
  // gives one empty line. After the last line, or after kTooLong, each further call returns kEnd.
  Result Next(std::string& line) {
    if (done_) return kEnd;
    // Without a further line end, find returns npos, which the minimum turns into the end of the
    // text.
    const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
    // Measured before the cut at a zero byte below, so such a byte does not shorten a line that is
    // over the limit.
    if (end - pos_ > kMaxLineLength) {
      done_ = true;
      return kTooLong;
    }
    line.assign(text_.substr(pos_, end - pos_));
    if (end == text_.size()) {
      done_ = true;
      // Decided before the cut at a zero byte: a last line that merely starts with one is not the
      // empty tail.
      last_was_empty_tail_ = line.empty();
    }
    pos_ = end + 1;
    // The line is text: it ends at a zero byte.
    const std::size_t zero = line.find('\0');
    if (zero != std::string::npos) line.resize(zero);
    return kLine;
  }
  // After the last line: whether it was the empty text after a final line end.
  bool last_was_empty_tail() const { return last_was_empty_tail_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool done_ = false;
  bool last_was_empty_tail_ = false;
};

// Whether `line` ends with `label`, the label starting at an offset the
// readers look at.
bool ClosesLine(std::string_view line, std::string_view label) {
  // The sizes are unsigned, so without this check the subtraction below would wrap for a line
  // shorter than its label. The label must be the very last text: "3\t// Number Input Neurons"
  // matches at offset 5, while the readable report's "Number Input Neurons: 3" does not, nor does
  // a line with a space after the label.
  if (line.size() < label.size()) return false;
  const std::size_t offset = line.size() - label.size();
  return offset <= kMaxLabelOffset && line.substr(offset) == label;
}

// The longest start of the line made up only of the given characters; empty when the first
// character is not among them.
std::string_view LeadingRun(std::string_view line, std::string_view chars) {
  std::size_t n = 0;
  while (n < line.size() && chars.find(line[n]) != std::string_view::npos) ++n;
  return line.substr(0, n);
}

// The number made of the line's leading digits; 0 for none, and 0 for a
// number beyond `T`.
template <class T>
T LeadingCount(std::string_view line) {
  // A sign is no digit, so "-3" has an empty run and gives 0, while "12\t// ..." gives 12.
  const std::string_view digits = LeadingRun(line, "0123456789");
  T value = 0;
  // On failure from_chars leaves the value alone and reports through ec, both for an empty run and
  // for a number too large for T. T therefore sets the limit: 32 bits for the hidden layer fields,
  // 64 for the input and output counts.
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)ptr;
  return ec == std::errc() ? value : T{0};
}

// The number at the start of the line (digits, sign, point, exponent); 0 for
// none, and 0 for one beyond the range of a double.
double LeadingDouble(std::string_view line) {
  // Cutting the run first keeps words away from from_chars, which would otherwise accept "inf" and
  // "nan"; here they give 0. For "0.25\t// ..." the run is "0.25", as the tab ends it.
  const std::string_view text = LeadingRun(line, "0123456789-.eE+");
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  return ec == std::errc() ? value : 0.0;
}

// Whether the first `width` characters of the line begin with `word`.
bool StartsWithWord(std::string_view line, std::size_t width, std::string_view word) {
  // The width has to be at least the length of the word, or the comparison can never succeed. The
  // callers pass the length of their longest word: 10 for INPUT_PROD and ACT_TANHYP, 11 for
  // OUTPUT_NONE.
  return line.substr(0, width).substr(0, word.size()) == word;
}

}  // namespace

// Modes 0 to 3 begin with the readable properties. Modes 0 and 1 add plain weights, 1 with a
// heading per neuron; 2 and 3 add the C-source table, 3 after a list of failed patterns. Mode 4
// gives that list and then the property file for the two load methods. The patterns matter only in
// modes 3 and 4, where checking them runs the net and so replaces its current outputs.
std::string NeuronalNet::weights_to_text(int mode, double overall_error, double cycles,
                                         std::vector<training_pattern> patterns) {
  const int h = dyn_prop.hidden_layer_count;
  const TNeuronProp& np = dyn_prop.neuron_prop;
  std::string s = platform::LocalAsctimeNow();
  s += '\n';

  // A value of -1.0 means "not given" and leaves its line out. Modes up to 3 and mode 4 place
  // these lines differently, hence the shared lambda.
  auto error_and_cycles = [&] {
    if (overall_error != -1.0) s += "Overall Error generated: " + Num(overall_error) + "\n";
    if (cycles != -1.0) s += "Cycles: " + Num(cycles) + "\n";
  };

  if (mode <= 3) {
    s += "Network Properties\n------------------\n\n";
    s += "Number Input Neurons: " + Count(fixed_prop.input_count) + "\n";
    s += "Number Output Neurons: " + Count(fixed_prop.output_count) + "\n";
    s += "Number Hidden Layers: " + Int(h) + "\n";
    for (int l = 0; l < h; ++l)
      s += "Number Neurons in Hidden Layer " + Int(l) + ": " + Int(dyn_prop.neurons_per_hidden_layer[l]) + "\n";
    s += "Type of Input Function: ";
    switch (np.input_type) {
      case INPUT_SUM: s += "Sum"; break;
      case INPUT_MIN: s += "Minimum"; break;
      case INPUT_MAX: s += "Maximum"; break;
      case INPUT_AVG: s += "Average"; break;
      case INPUT_PROD: s += "Product"; break;
    }
    s += "\nType of Activation Function: ";
    switch (np.activation_type) {
      case ACT_SIGM: s += "Sigmoid, "; break;
      case ACT_LIN: s += "Linear, "; break;
      case ACT_TANHYP: s += "Tanhyp, "; break;
      case ACT_IDENT: s += "Ident. Projection, "; break;
    }
    s += "Threshold: " + Num(np.activation_threshold) + ", Slope: " + Num(np.activation_slope) + "\n";
    s += "Type of Output Function: ";
    if (np.output_type == OUTPUT_NONE) {
      s += "None\n";
    } else if (np.output_type == OUTPUT_BIN) {
      s += "Binary, Threshold: " + Num(np.output_threshold) + "\n";
    }
    s += "\n\n";
    error_and_cycles();
    s += "\n";
  }

  if (mode == 3 || mode == 4) {
    // The result holds indices into this same vector, counted from 0, so they can be used below
    // without a further check.
    const std::vector<int> wrong = batch_verify(patterns);
    s += "The following " + Count(wrong.size()) + " patterns (out of " + Count(patterns.size()) +
         ") were not recognized correctly by the net: \n";
    for (int i : wrong) {
      const training_pattern& p = patterns[static_cast<std::size_t>(i)];
      s += "\npattern #" + Int(i) + "\nInputs: \n";
      AppendValues(s, p.inputs.data(), p.inputs.size());
      s += "\nOutputs: ";
      AppendValues(s, p.outputs.data(), p.outputs.size());
      s += "\nTelling Name: " + OneLine(p.telling_name) + "\n";
    }
  }

  if (mode == 0 || mode == 1) {
    s += "\nNeuron Connection Weights\n-------------------------\n\n";
    for (int l = 0; l < h; ++l) {
      for (int i = 0; i < dyn_prop.neurons_per_hidden_layer[l]; ++i) {
        if (mode == 1) s += "Hidden Layer " + Int(l) + ", Neuron " + Int(i) + "\n";
        const Neuron& n = *hidden_layers[l][i];
        // The length comes from the neuron itself, since the number of weights differs between
        // layers.
        AppendValues(s, n.weights, static_cast<std::size_t>(n.weight_count));
        s += "\n";
      }
    }
    for (std::uint64_t k = 0; k < fixed_prop.output_count; ++k) {
      if (mode == 1) s += "Output Layer Neuron " + Count(k) + "\n";
      const Neuron& n = *output_layer[k];
      AppendValues(s, n.weights, static_cast<std::size_t>(n.weight_count));
      s += "\n";
    }
  }

  if (mode == 2 || mode == 3) {
    s += "static double weight_definitions[] =\n{\n";
    // One flat array for the whole net, one row per neuron. The layer sizes in the structure
    // written below are what tells a user of the table where each neuron's weights begin.
    ForEachNeuron([&](const Neuron& n) {
      AppendValues(s, n.weights, static_cast<std::size_t>(n.weight_count));
      s += "\n  ";
    });
    s += "};\n\n\n";
    // The braces written from here on nest as the structures do: fixed properties, then dynamic
    // properties with the neuron properties inside, then the weight array. The values are matched
    // by position and the labels are mere comments, so the order must follow the member order of
    // the types.
    s += "static TPredefinedWeights weights = \n\t {\n\t\t\t{ \t\t\t\t// TFixedNetProp \n";
    s += "\t\t\t\t\t" + Count(fixed_prop.input_count) + ",\t\t// Number Input Neuron \n";
    s += "\t\t\t\t\t" + Count(fixed_prop.output_count) + ",\t\t// Number Output Neurons \n";
    s += "\t\t\t}, \n\t\t\t{  \t\t\t\t// TDynNetProp\n";
    s += "\t\t\t\t\t" + Int(h) + ",\t\t// Number Hidden Layers \n";
    s += "\t\t\t\t\t{ ";
    // Two layers of 5 and 3 neurons give "{ 5, 3,  }"; by the rules of C initialisers the
    // remaining elements of the array become zero.
    for (int l = 0; l < h; ++l) s += Int(dyn_prop.neurons_per_hidden_layer[l]) + ", ";
    s += " },\t\t\t\t// Number Neurons per Hidden Layer\n";
    s += "\t\t\t\t\t{\t\t\t\t\t\t\t// TNeuronProp \n";
    s += "\t\t\t\t\t\t\t\t";
    // The comma is written only along with a word, so an unlisted type leaves no stray comma in
    // the source.
    if (*InputWord(np.input_type) != '\0') s += std::string(InputWord(np.input_type)) + ",";
    s += "\n\t\t\t\t\t\t\t\t";
    if (IsKnown(np.activation_type)) s += std::string(ActivationWord(np.activation_type)) + ", ";
    // Slope comes before threshold here because position counts. The property file has them the
    // other way round, which is harmless there as its reader goes by label.
    s += "\n\t\t\t\t\t\t\t\t" + Num(np.activation_slope) + ", " + Num(np.activation_threshold) +
         ",\t// Activation Function Parameters\n";
    s += "\t\t\t\t\t\t\t  ";
    if (np.output_type == OUTPUT_NONE) {
      s += "OUTPUT_NONE, " + Num(np.output_threshold) + "\t\t\t\t\t\t// Output Function Parameters\n";
    } else if (np.output_type == OUTPUT_BIN) {
      s += "OUTPUT_BIN, " + Num(np.output_threshold) + "\t\t\t// Output Funcction Parameters\n";
    }
    s += " \t\t\t\t\t},\n\t\t\t}, \n\t\t\tweight_definitions \n\n\t };\n";
  }

  // Each property line has its value at the very start and its label at the very end, which is
  // what LeadingCount, LeadingDouble, StartsWithWord and ClosesLine rely on. A label changed here,
  // or any text added after it, must be matched in load_net_properties_from_file.
  if (mode == 4) {
    s += "\n";
    error_and_cycles();
    s += "\n";
    s += Count(fixed_prop.input_count) + "\t// Number Input Neurons\n";
    s += Count(fixed_prop.output_count) + "\t// Number Output Neurons\n";
    s += Int(h) + "\t // Number Hidden Layers\n";
    for (int l = 0; l < h; ++l)
      s += Int(dyn_prop.neurons_per_hidden_layer[l]) + "\t// Number Neurons in Hidden Layer " + Int(l) + "\n";
    s += std::string(InputWord(np.input_type)) + "\t\t// Type of Input Function\n";
    if (IsKnown(np.activation_type)) s += std::string(ActivationWord(np.activation_type)) + " ";
    s += "\t\t// Type of Activation Function\n";
    s += Num(np.activation_threshold) + "\t// Activation Threshold\n";
    s += Num(np.activation_slope) + "\t\t// Activation Slope\n";
    if (np.output_type == OUTPUT_NONE) s += "OUTPUT_NONE";
    if (np.output_type == OUTPUT_BIN) s += "OUTPUT_BIN";
    s += "\t\t// Type of Output Function\n";
    s += Num(np.output_threshold) + "\t\t// Output Threshold\n";
    // This marker tells load_weights_from_file where the weights start. It takes the lines after
    // it as weights, so no other text may come between the marker and the last weight.
    s += "weight definitions\n";
    // The loading method walks the neurons with the same ForEachNeuron, which is how each weight
    // finds its neuron again without any index in the file. There is one weight to a line because
    // the reader takes only the number at the line's start.
    ForEachNeuron([&](const Neuron& n) {
      for (int i = 0; i < n.weight_count; ++i) s += Num(n.weights[i]) + "\n";
    });
  }
  return s;
}

// Fields whose label does not occur keep their defaults, and a null path or an unreadable file
// gives the defaults alone. There is no separate error result, so a caller can tell only by the
// counts, which then stay 0. Lines may come in any order; if a label occurs twice, the later line
// wins.
TNetProp NeuronalNet::load_net_properties_from_file(char const* path) {
  TNetProp result{};
  result.dyn_prop.neuron_prop = TNeuronProp{INPUT_SUM, ACT_SIGM, 0.0, 0.0, OUTPUT_NONE, 0.0};
  if (path == nullptr) return result;
  const std::optional<std::string> text = ReadNetFile(path);
  if (!text) return result;
  LineReader reader(*text);
  TDynNetProp& dyn = result.dyn_prop;
  TNeuronProp& np = dyn.neuron_prop;
  std::string line;
  // A line over the limit ends the loop just as the end of the text does, and what was found up to
  // there is returned. load_weights_from_file treats the same case as a failure.
  while (reader.Next(line) == LineReader::kLine) {
    if (ClosesLine(line, "Number Input Neurons")) {
      Print("Number Input Neurons erkannt!\n");
      result.fixed_prop.input_count = LeadingCount<std::uint64_t>(line);
    }
    if (ClosesLine(line, "Number Output Neurons")) {
      Print("Number Output Neurons erkannt!\n");
      result.fixed_prop.output_count = LeadingCount<std::uint64_t>(line);
    }
    if (ClosesLine(line, "Number Hidden Layers")) {
      Print("Number Hidden Layers erkannt!\n");
      dyn.hidden_layer_count = LeadingCount<std::int32_t>(line);
    }
    // The layer number is part of the label: "12\t// Number Neurons in Hidden Layer 1" matches
    // only for l = 1 and sets that element to 12.
    for (int l = 0; l < 4; ++l) {
      if (ClosesLine(line, "Number Neurons in Hidden Layer " + Int(l))) {
        Print("Number Neurons Hidden Layers erkannt!\n");
        dyn.neurons_per_hidden_layer[l] = LeadingCount<std::int32_t>(line);
      }
    }
    if (ClosesLine(line, "Type of Input Function")) {
      Print("Type of Input Function erkannt!\n");
      // No word is the start of another, so at most one matches and the order of the list is of no
      // importance. With none matching, the earlier value stays.
      for (INPUT_TYPE t : {INPUT_SUM, INPUT_MIN, INPUT_MAX, INPUT_AVG, INPUT_PROD}) {
        if (StartsWithWord(line, 10, InputWord(t))) np.input_type = t;
      }
      Print(Int(np.input_type) + "\n");
    }
    if (ClosesLine(line, "Type of Activation Function")) {
      Print("Type of Activation Function erkannt!\n");
      for (ACT_TYPE t : {ACT_SIGM, ACT_LIN, ACT_TANHYP, ACT_IDENT}) {
        if (StartsWithWord(line, 10, ActivationWord(t))) np.activation_type = t;
      }
      Print(Int(np.activation_type) + "\n");
    }
    if (ClosesLine(line, "Activation Threshold")) {
      Print("Activation Threshold erkannt!\n");
      np.activation_threshold = LeadingDouble(line);
    }
    if (ClosesLine(line, "Activation Slope")) {
      Print("Activation Slope erkannt!\n");
      np.activation_slope = LeadingDouble(line);
    }
    if (ClosesLine(line, "Type of Output Function")) {
      Print("Type of Output Function erkannt!\n");
      // Cut to 11 characters, a line with OUTPUT_BIN still carries the tab after the word; only
      // the word itself is compared.
      if (StartsWithWord(line, 11, "OUTPUT_NONE")) np.output_type = OUTPUT_NONE;
      if (StartsWithWord(line, 11, "OUTPUT_BIN")) np.output_type = OUTPUT_BIN;
      Print(Int(np.output_type) + "\n");
    }
    if (ClosesLine(line, "Output Threshold")) {
      Print("Output Threshold erkannt!\n");
      np.output_threshold = LeadingDouble(line);
    }
  }
  return result;
}

// Works in two phases: all weights are first collected and counted, and only then copied into the
// neurons. Each return of false therefore leaves the net's weights as they were. The net must
// already have its layers, since the number of weights needed comes from them and not from the
// file.
bool NeuronalNet::load_weights_from_file(char const* path) {
  if (path == nullptr) return false;
  const std::optional<std::string> text = ReadNetFile(path);
  if (!text) return false;
  LineReader reader(*text);
  const std::uint64_t needed = TotalWeightCount();
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(needed));
  std::uint64_t read = 0;
  bool found = false;
  std::string line;
  for (;;) {
    const LineReader::Result r = reader.Next(line);
    if (r == LineReader::kTooLong) return false;
    if (r == LineReader::kEnd) break;
    if (!found) {
      // The marker line itself is skipped by the continue; the first weight is on the next line.
      found = ClosesLine(line, "weight definitions");
      continue;
    }
    const double w = LeadingDouble(line);
    ++read;
    // Weights beyond the needed number are counted and printed but not kept, so a longer file
    // still loads and the reserved space is enough.
    if (values.size() < needed) values.push_back(w);
    Print("weight " + Count(read) + ", " + platform::FixedText(w, 6) + "\n");
  }
  if (!found) return false;
  // The empty text after a final line end is read (and reported) as 0.0 but
  // is no weight of the file.
  const std::uint64_t real = read - (read > 0 && reader.last_was_empty_tail() ? 1 : 0);
  if (real < needed) return false;
  // At this point the vector holds exactly the needed number of values; the pointer moves on by
  // each neuron's weight count.
  const double* from = values.data();
  ForEachNeuron([&](Neuron& n) {
    std::copy(from, from + n.weight_count, n.weights);
    from += n.weight_count;
  });
  return true;
}

// Prints the type fields as their enumeration numbers, not as words, and goes to stderr, apart
// from the messages that the loading methods print to stdout.
void NeuronalNet::trace() {
  const TNeuronProp& np = dyn_prop.neuron_prop;
  std::string s = "Neuronal Net Trace\n------------------\nFixed Network Properties:\n";
  s += "input count: " + Count(fixed_prop.input_count) + "\n";
  s += "output count: " + Count(fixed_prop.output_count) + "\n\n";
  s += "Dynamic Network Properties: \n";
  s += "Hidden Layers: " + Int(dyn_prop.hidden_layer_count) + "\n( ";
  // The second condition keeps the loop to the first four elements even if the layer count is
  // larger.
  for (int l = 0; l < dyn_prop.hidden_layer_count && l < 4; ++l)
    s += Int(dyn_prop.neurons_per_hidden_layer[l]) + " ";
  s += ")\n\nNeuron Properties: \n";
  s += "Input Type: " + Int(np.input_type) + "\n";
  s += "Activation Type: " + Int(np.activation_type) + "\n";
  s += "Activation Slope: " + Num(np.activation_slope) + "\n";
  s += "Activation Threshold: " + Num(np.activation_threshold) + "\n";
  s += "Output Type: " + Int(np.output_type) + "\n";
  s += "Output Threshold: " + Num(np.output_threshold) + "\n";
  s += "End Neuronal Net Trace\n----------------------\n";
  std::fwrite(s.data(), 1, s.size(), stderr);
  std::fflush(stderr);
}

}  // namespace tessaloom
