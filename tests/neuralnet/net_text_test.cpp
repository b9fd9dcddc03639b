/*
 * Checks the text side of NeuronalNet: weights_to_text writes a report in one of several modes,
 * and the two file readers take the mode 4 report back. The way back has two steps, since the
 * properties give the shape of a new network and only then can the weights be loaded into it. Most
 * tests start from the small network of TinyNet and compare with fixture files or with parts of
 * the text. The readers print messages to standard output, so tests capture it, either to check it
 * or to keep the test log quiet.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/neuralnet/neuronal_net.h"
#include "tests/support/scratch_files.h"

namespace tessaloom {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;
using test_files::ReadFile;
using test_files::ScratchFile;

const std::string kFixtures = std::string(TESSALOOM_TEST_FIXTURES) + "/neuralnet/";

// 2 inputs, hidden layers of 2 and 1 neurons, 2 outputs; weights in exponent
// form among them.
NeuronalNet TinyNet(OUTPUT_TYPE output_type = OUTPUT_NONE) {
  int hidden[] = {2, 1};
  NeuronalNet net(2, 2, hidden, 2, INPUT_SUM, ACT_SIGM, 0.2, 2.0, output_type, 0.0);
  // Eight values are needed: 2*2 from the inputs to the first hidden layer, 2*1 to the second and
  // 1*2 to the outputs.
  double w[] = {0.5, -1.25, 2, 1e-05, 3, 2.5e+06, -0.125, 7};
  TPredefinedWeights p = net.get_weights();
  // The array from get_weights belongs to the caller and must go before the pointer is replaced.
  // The new pointer refers to the local array w and must not be deleted.
  delete[] p.weights;
  p.weights = w;
  // An ASSERT macro would not compile here, because it returns without a value and this function
  // returns a network.
  EXPECT_TRUE(net.acquire_weights(p));
  return net;
}

// The count is not checked against the network, so it must not exceed the number of weights, which
// is 8 for TinyNet. The copy lets the array be released here.
std::vector<double> Weights(NeuronalNet& net, std::size_t count) {
  TPredefinedWeights w = net.get_weights();
  std::vector<double> v(w.weights, w.weights + count);
  delete[] w.weights;
  return v;
}

// The second name contains a line break, so the fixtures also fix how the report writes such a
// name.
const std::vector<training_pattern> kPatterns = {{{1, 0}, {0, 1}, 0.1, "right"},
                                                 {{0, 1}, {1, 0.5}, 0.1, "wrong\nname"}};

// The report with its time line checked and replaced by "TIME".
std::string Masked(const std::string& report) {
  static const std::regex time_line(
      "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
      "[ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}");
  // A report without a line end would make the last substr throw, as npos lies past the end of the
  // text. The line end itself stays in the result, since the second part starts at it.
  const std::size_t end = report.find('\n');
  EXPECT_TRUE(std::regex_match(report.substr(0, end), time_line)) << report.substr(0, end);
  return "TIME" + report.substr(end);
}

TEST(NetTextTest, ReportsOfEveryMode) {
  for (int mode = 0; mode <= 4; ++mode) {
    // A fresh network for each mode keeps one report from influencing the next.
    NeuronalNet net = TinyNet();
    EXPECT_EQ(Masked(net.weights_to_text(mode, 0.015, 500, kPatterns)),
              ReadFile(kFixtures + "tiny_report_mode" + std::to_string(mode) + ".txt"))
        << "mode " << mode;
  }
  NeuronalNet net = TinyNet();
  // Modes above 4 write the time line and an empty line, with no properties and no weights.
  EXPECT_EQ(Masked(net.weights_to_text(5, 0.015, 500, kPatterns)), "TIME\n\n");
  EXPECT_EQ(Masked(net.weights_to_text(99, -1.0, -1.0, kPatterns)), "TIME\n\n");
  // A negative mode: the properties alone, here without error and cycles.
  const std::string props = Masked(net.weights_to_text(-1, -1.0, -1.0, {}));
  const std::string mode0 = ReadFile(kFixtures + "tiny_report_mode0.txt");
  // The properties are the part of the mode 0 report before "Overall Error", so no fixture of
  // their own is needed. The negative mode ends them with one more line end.
  EXPECT_EQ(props, mode0.substr(0, mode0.find("Overall Error")) + "\n");
}

TEST(NetTextTest, OutputFunctionLines) {
  NeuronalNet bin = TinyNet(OUTPUT_BIN);
  // Set after construction, where TinyNet passed 0.0, so the report must take the threshold from
  // the public field.
  bin.dyn_prop.neuron_prop.output_threshold = 0.75;
  const std::string text = bin.weights_to_text(2, -1.0, -1.0, {});
  EXPECT_NE(text.find("Type of Output Function: Binary, Threshold: 0.75\n\n\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\t\t\t\t\t  OUTPUT_BIN, 0.75\t\t\t// Output Funcction Parameters\n"),
            std::string::npos);
  // The C table writes the real output threshold for OUTPUT_NONE as well.
  NeuronalNet none = TinyNet();
  none.dyn_prop.neuron_prop.output_threshold = 0.25;
  EXPECT_NE(none.weights_to_text(2, -1.0, -1.0, {}).find("OUTPUT_NONE, 0.25\t"), std::string::npos);
  // An output type without a name ends its line with nothing of its own.
  NeuronalNet other = TinyNet(static_cast<OUTPUT_TYPE>(2));
  const std::string t = other.weights_to_text(2, -1.0, -1.0, {});
  EXPECT_NE(t.find("Type of Output Function: \n\n"), std::string::npos);
  EXPECT_NE(t.find("\t\t\t\t\t\t\t   \t\t\t\t\t},\n"), std::string::npos);
  EXPECT_NE(other.weights_to_text(4, -1.0, -1.0, {}).find("\n\t\t// Type of Output Function\n"),
            std::string::npos);
}

TEST(NetTextTest, FunctionNamesInEveryTextAndBack) {
  const struct {
    INPUT_TYPE input;
    const char* input_name;
    const char* input_word;
    ACT_TYPE activation;
    const char* activation_name;
    const char* activation_word;
    OUTPUT_TYPE output;
  } cases[] = {
      {INPUT_SUM, "Sum", "INPUT_SUM", ACT_SIGM, "Sigmoid, ", "ACT_SIGM", OUTPUT_NONE},
      {INPUT_MIN, "Minimum", "INPUT_MIN", ACT_LIN, "Linear, ", "ACT_LIN", OUTPUT_BIN},
      {INPUT_MAX, "Maximum", "INPUT_MAX", ACT_TANHYP, "Tanhyp, ", "ACT_TANHYP", OUTPUT_NONE},
      {INPUT_AVG, "Average", "INPUT_AVG", ACT_IDENT, "Ident. Projection, ", "ACT_IDENT", OUTPUT_BIN},
      {INPUT_PROD, "Product", "INPUT_PROD", ACT_SIGM, "Sigmoid, ", "ACT_SIGM", OUTPUT_NONE},
      // Types without a name are written without a word and read back as 0.
      {static_cast<INPUT_TYPE>(7), "", "", static_cast<ACT_TYPE>(9), "", "", OUTPUT_NONE},
  };
  for (const auto& c : cases) {
    // One hidden layer of 2 neurons between 2 inputs and 2 outputs.
    int hidden[] = {2};
    NeuronalNet net(2, 1, hidden, 2, c.input, c.activation, 0.2, 2.0, c.output, 0.5);
    const std::string props = net.weights_to_text(2, -1.0, -1.0, {});
    const std::string file = net.weights_to_text(4, -1.0, -1.0, {});
    const std::string input_word = c.input_word;
    const std::string activation_word = c.activation_word;
    EXPECT_NE(props.find(std::string("\nType of Input Function: ") + c.input_name + "\n"), std::string::npos)
        << c.input;
    EXPECT_NE(props.find(std::string("\nType of Activation Function: ") + c.activation_name +
                         "Threshold: 2, Slope: 0.2\n"),
              std::string::npos)
        << c.activation;
    // The comma belongs to the word: a type without a name leaves out both, and just the tabs and
    // the line end remain.
    EXPECT_NE(props.find("\n\t\t\t\t\t\t\t\t" + (input_word.empty() ? "" : input_word + ",") +
                         "\n\t\t\t\t\t\t\t\t" + (activation_word.empty() ? "" : activation_word + ", ") +
                         "\n\t\t\t\t\t\t\t\t0.2, 2,\t// Activation Function Parameters\n"),
              std::string::npos)
        << c.input << " " << c.activation;
    EXPECT_NE(file.find("\n" + input_word + "\t\t// Type of Input Function\n" +
                        (activation_word.empty() ? "" : activation_word + " ") +
                        "\t\t// Type of Activation Function\n"),
              std::string::npos)
        << c.input << " " << c.activation;
    // The mode 4 text goes through a real file, so the words just checked in it are also shown to
    // be readable.
    ScratchFile saved(file);
    CaptureStdout();
    const TNetProp p = net.load_net_properties_from_file(saved.path().c_str());
    GetCapturedStdout();
    // INPUT_SUM and ACT_SIGM have the value 0, which is what a field keeps when no word is found
    // on its line.
    EXPECT_EQ(p.dyn_prop.neuron_prop.input_type, input_word.empty() ? INPUT_SUM : c.input);
    EXPECT_EQ(p.dyn_prop.neuron_prop.activation_type, activation_word.empty() ? ACT_SIGM : c.activation);
    EXPECT_EQ(p.dyn_prop.neuron_prop.output_type, c.output);
    // The threshold comes back as 0.5 for OUTPUT_NONE too, so it is written whether or not the
    // output type is binary.
    EXPECT_EQ(p.dyn_prop.neuron_prop.output_threshold, 0.5);
  }
}

TEST(NetTextTest, PropertyReaderReadsTheWritersFile) {
  NeuronalNet net = TinyNet();
  CaptureStdout();
  const TNetProp p = net.load_net_properties_from_file((kFixtures + "tiny_report_mode4.txt").c_str());
  // The reader prints one line for each label it finds, and the number of the type after each of
  // the three type labels. The hidden layer line appears twice because the file has two hidden
  // layers.
  EXPECT_EQ(GetCapturedStdout(),
            "Number Input Neurons erkannt!\nNumber Output Neurons erkannt!\n"
            "Number Hidden Layers erkannt!\nNumber Neurons Hidden Layers erkannt!\n"
            "Number Neurons Hidden Layers erkannt!\nType of Input Function erkannt!\n0\n"
            "Type of Activation Function erkannt!\n0\nActivation Threshold erkannt!\n"
            "Activation Slope erkannt!\nType of Output Function erkannt!\n0\n"
            "Output Threshold erkannt!\n");
  EXPECT_EQ(p.fixed_prop.input_count, 2u);
  EXPECT_EQ(p.fixed_prop.output_count, 2u);
  EXPECT_EQ(p.dyn_prop.hidden_layer_count, 2);
  EXPECT_EQ(p.dyn_prop.neurons_per_hidden_layer[0], 2);
  EXPECT_EQ(p.dyn_prop.neurons_per_hidden_layer[1], 1);
  EXPECT_EQ(p.dyn_prop.neuron_prop.activation_slope, 0.2);
  EXPECT_EQ(p.dyn_prop.neuron_prop.activation_threshold, 2.0);
  EXPECT_EQ(p.dyn_prop.neuron_prop.output_type, OUTPUT_NONE);
  // The network built from it takes the file's weights, exponents included.
  NeuronalNet rebuilt(p.fixed_prop, p.dyn_prop);
  CaptureStdout();
  EXPECT_TRUE(rebuilt.load_weights_from_file((kFixtures + "tiny_report_mode4.txt").c_str()));
  const std::string messages = GetCapturedStdout();
  EXPECT_EQ(Weights(rebuilt, 8), Weights(net, 8));
  // rfind with position 0 matches only at the very start, so this checks how the messages begin.
  // They show six decimals, while the stored weights compared above are exact.
  EXPECT_EQ(messages.rfind("weight 1, 0.500000\nweight 2, -1.250000\n", 0), 0u);
  // The empty end after the last line end is read as one more 0.0.
  EXPECT_NE(messages.find("weight 8, 7.000000\nweight 9, 0.000000\n"), std::string::npos);
}

TEST(NetTextTest, PropertyReaderLines) {
  // One input line, the name of the field it should set and the value expected there. The name is
  // a key of the map built in the loop.
  struct Case {
    std::string line;
    std::string field;
    double value;
  };
  // Numbers are read from the start of the line as far as they go, so "12abc" gives 12. A value
  // that does not fit gives 0: 3000000000 is above the 32-bit maximum of 2147483647, and 1e999 is
  // beyond double. Type words must stand at the start but may have more after them, so INPUT_AVGX
  // counts as INPUT_AVG (3) and XINPUT_AVG does not.
  const Case cases[] = {
      {"15\t// Number Neurons in Hidden Layer 0", "layer0", 15},
      {"7\t// Number Neurons in Hidden Layer 3", "layer3", 7},
      {"Number Input Neurons: 24", "inputs", 0},  // a report line: the label does not close it
      {"99999999999999999999999\t// Number Input Neurons", "inputs", 0},  // overflow
      {"3000000000\t // Number Hidden Layers", "hidden", 0},
      {"12abc\t// Number Output Neurons", "outputs", 12},
      {"-0.5e-3\t// Activation Threshold", "threshold", -0.0005},
      {"1e-05\t\t// Activation Slope", "slope", 1e-05},
      {"2.5e+06\t\t// Output Threshold", "output threshold", 2.5e+06},
      {"1e999\t\t// Output Threshold", "output threshold", 0},
      {"INPUT_PROD\t\t// Type of Input Function", "input type", 4},
      {"INPUT_AVGX\t\t// Type of Input Function", "input type", 3},
      {"XINPUT_AVG\t// Type of Input Function", "input type", 0},
      {"ACT_TANHYP\t\t// Type of Activation Function", "activation", 2},
      {"OUTPUT_BIN\t\t// Type of Output Function", "output type", 1},
      // A label met again overwrites; a type word not matched keeps the field.
      {"5\t// Number Input Neurons\n7\t// Number Input Neurons", "inputs", 7},
      {"INPUT_MAX\t\t// Type of Input Function\nbogus\t\t// Type of Input Function", "input type", 2},
  };
  NeuronalNet net = TinyNet();
  for (const Case& c : cases) {
    ScratchFile file(c.line + "\n");
    CaptureStdout();
    const TNetProp p = net.load_net_properties_from_file(file.path().c_str());
    GetCapturedStdout();
    const TNeuronProp& np = p.dyn_prop.neuron_prop;
    // All fields become double so that one table can check counts, types and thresholds alike; the
    // integers here convert exactly.
    const std::map<std::string, double> fields = {
        {"layer0", p.dyn_prop.neurons_per_hidden_layer[0]},
        {"layer3", p.dyn_prop.neurons_per_hidden_layer[3]},
        {"inputs", static_cast<double>(p.fixed_prop.input_count)},
        {"outputs", static_cast<double>(p.fixed_prop.output_count)},
        {"hidden", p.dyn_prop.hidden_layer_count},
        {"threshold", np.activation_threshold},
        {"slope", np.activation_slope},
        {"output threshold", np.output_threshold},
        {"input type", np.input_type},
        {"activation", np.activation_type},
        {"output type", np.output_type}};
    // at() throws for an unknown name, so a typing error in the table fails the test and is not
    // taken for a 0.
    EXPECT_EQ(fields.at(c.field), c.value) << c.line;
  }
}

TEST(NetTextTest, PropertyReaderLimits) {
  NeuronalNet net = TinyNet();
  CaptureStdout();
  // A label starting beyond offset 449 is not seen.
  ScratchFile far(std::string(450, ' ') + "Number Output Neurons\n" + std::string(449, ' ') + "Number Input Neurons\n");
  TNetProp p = net.load_net_properties_from_file(far.path().c_str());
  EXPECT_EQ(p.fixed_prop.output_count, 0u);
  // The label at offset 449 is found and the one at 450 is not, so the single message marks the
  // exact limit. This call also ends the capture, which is why a new one starts below.
  EXPECT_EQ(GetCapturedStdout(), "Number Input Neurons erkannt!\n");
  // A line longer than 499 characters ends the reading.
  ScratchFile long_line("5\t// Number Input Neurons\n" + std::string(500, 'x') + "\n6\t// Number Output Neurons\n");
  CaptureStdout();
  p = net.load_net_properties_from_file(long_line.path().c_str());
  GetCapturedStdout();
  // What was read before the long line is kept; the output count after it is never reached.
  EXPECT_EQ(p.fixed_prop.input_count, 5u);
  EXPECT_EQ(p.fixed_prop.output_count, 0u);
  // A missing file gives zeros and no message; the network is not touched.
  CaptureStdout();
  p = net.load_net_properties_from_file("/nonexistent/tessaloom/net.txt");
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(p.fixed_prop.input_count, 0u);
  EXPECT_EQ(p.dyn_prop.hidden_layer_count, 0);
  EXPECT_EQ(net.fixed_prop.input_count, 2u);
}

TEST(NetTextTest, WeightReaderRefusesIncompleteFiles) {
  const std::string header = "2\t// Number Input Neurons\nweight definitions\n";
  // Loading is all or nothing. Seven weights with a line end are refused, so the empty end does
  // not count as the eighth. The overlong line spoils the file even though the eight weights
  // needed stand before it.
  const struct {
    const char* what;
    std::string text;
  } bad[] = {
      {"no weight definitions line", "1\n2\n3\n4\n5\n6\n7\n8\n9\n"},
      {"seven weights and a line end", header + "1\n2\n3\n4\n5\n6\n7\n"},
      {"a line too long", header + "1\n2\n3\n4\n5\n6\n7\n8\n" + std::string(500, '1') + "\n"},
      {"empty", ""},
  };
  NeuronalNet reference = TinyNet();
  const std::vector<double> original = Weights(reference, 8);
  for (const auto& b : bad) {
    NeuronalNet net = TinyNet();
    ScratchFile file(b.text);
    CaptureStdout();
    EXPECT_FALSE(net.load_weights_from_file(file.path().c_str())) << b.what;
    GetCapturedStdout();
    // A refused file must leave the old weights in place, not a mix of old and new ones.
    EXPECT_EQ(Weights(net, 8), original) << b.what;
  }
  NeuronalNet net = TinyNet();
  EXPECT_FALSE(net.load_weights_from_file("/nonexistent/tessaloom/net.txt"));
  EXPECT_FALSE(net.load_weights_from_file(nullptr));
}

// The three named types have the value 0, so this is the state of a zeroed TNetProp. The loop
// covers the unused hidden layer slots as well.
bool IsAllZero(const TNetProp& p) {
  const TNeuronProp& np = p.dyn_prop.neuron_prop;
  bool zero = p.fixed_prop.input_count == 0 && p.fixed_prop.output_count == 0 && p.dyn_prop.hidden_layer_count == 0;
  for (std::int32_t n : p.dyn_prop.neurons_per_hidden_layer) zero = zero && n == 0;
  return zero && np.input_type == INPUT_SUM && np.activation_type == ACT_SIGM && np.activation_slope == 0.0 &&
         np.activation_threshold == 0.0 && np.output_type == OUTPUT_NONE && np.output_threshold == 0.0;
}

// Both readers on paths that are no readable file: a folder, a FIFO (which
// must not block), a file whose read fails whoever runs the test, a file
// beyond the size cap (sparse, so nothing is written) and a file that holds
// fewer bytes than its size says. None may throw, hang or print; the
// property reader gives all zeros, the weight reader false with the network
// unchanged.
TEST(NetTextTest, ReadersOfFilesThatCannotBeRead) {
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer, and
  // the name is final only after the call.
  std::string name = (std::filesystem::temp_directory_path() / "tessaloom_net_unreadable_XXXXXX").string();
  ASSERT_NE(::mkdtemp(name.data()), nullptr);
  const std::filesystem::path folder = name;
  const std::string fifo = (folder / "fifo").string();
  // Opening a FIFO for reading normally waits for a writer, and this one has none, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (folder / "huge.txt").string();
  {
    // A readable file, then a hole up to one byte past the cap.
    std::ofstream(huge, std::ios::binary) << "2\t// Number Input Neurons\nweight definitions\n1\n2\n3\n4\n5\n6\n7\n8\n";
    // The start of the file would load without trouble, so the size alone must be the reason for
    // the refusal.
    std::filesystem::resize_file(huge, NeuronalNet::kMaxFileSize + 1);
  }
  // On Linux /proc/self/mem opens normally, but reading at its start fails because no memory is
  // mapped there.
  std::vector<std::string> paths = {folder.string(), fifo, "/proc/self/mem", huge};
  // Kernel attribute files report a whole page and hold a few bytes.
  struct stat st {};
  const std::string shrinking = "/sys/devices/system/cpu/online";
  // Added only where the file exists and reports more than 64 bytes, far more than a short list of
  // processors takes. Elsewhere this case is left out and the test still runs.
  if (::stat(shrinking.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 64) paths.push_back(shrinking);

  NeuronalNet reference = TinyNet();
  const std::vector<double> original = Weights(reference, 8);
  for (const std::string& path : paths) {
    NeuronalNet net = TinyNet();
    CaptureStdout();
    TNetProp p{};
    // The 99 would survive if the reader failed to return a result, and IsAllZero would then
    // notice it. For the same reason loaded starts as true.
    p.fixed_prop.input_count = 99;
    EXPECT_NO_THROW(p = net.load_net_properties_from_file(path.c_str())) << path;
    bool loaded = true;
    EXPECT_NO_THROW(loaded = net.load_weights_from_file(path.c_str())) << path;
    EXPECT_EQ(GetCapturedStdout(), "") << path;
    EXPECT_TRUE(IsAllZero(p)) << path;
    EXPECT_FALSE(loaded) << path;
    EXPECT_EQ(Weights(net, 8), original) << path;
    EXPECT_EQ(net.fixed_prop.input_count, 2u) << path;
  }
  std::filesystem::remove_all(folder);
}

TEST(NetTextTest, WeightReaderLines) {
  NeuronalNet net = TinyNet();
  // Marker values for the training state, compared again at the end of the test.
  net.first_step = 0;
  net.previous_changes = {1.0, 2.0};
  // Eight weights without a final line end, then more than needed.
  ScratchFile file("weight definitions\n-0.5e-3\nabc\n\n1.5.7\n-\n+3\n12x\n1e-05\n42\n43");
  CaptureStdout();
  EXPECT_TRUE(net.load_weights_from_file(file.path().c_str()));
  const std::string out = GetCapturedStdout();
  // Line by line: "abc", the empty line, "-" and "+3" give 0, so a leading plus is not accepted.
  // "1.5.7" stops at the second point and gives 1.5, and "12x" gives 12.
  EXPECT_EQ(Weights(net, 8), (std::vector<double>{-0.0005, 0, 0, 1.5, 0, 0, 12, 1e-05}));
  // 42 and 43 are reported as weights 9 and 10 but not stored. As the file has no final line end,
  // no extra 0.0 follows as weight 11.
  EXPECT_NE(out.find("weight 10, 43.000000\n"), std::string::npos);
  EXPECT_EQ(out.find("weight 11"), std::string::npos);
  // Only the weights change.
  EXPECT_EQ(net.first_step, 0);
  EXPECT_EQ(net.previous_changes, (std::vector<double>{1.0, 2.0}));
}

TEST(NetTextTest, Trace) {
  NeuronalNet net = TinyNet();
  CaptureStderr();
  net.trace();
  // The trace goes to standard error, unlike the readers' messages, and shows the types as numbers
  // and not by name.
  EXPECT_EQ(GetCapturedStderr(),
            "Neuronal Net Trace\n------------------\nFixed Network Properties:\ninput count: 2\n"
            "output count: 2\n\nDynamic Network Properties: \nHidden Layers: 2\n( 2 1 )\n\n"
            "Neuron Properties: \nInput Type: 0\nActivation Type: 0\nActivation Slope: 0.2\n"
            "Activation Threshold: 2\nOutput Type: 0\nOutput Threshold: 0\n"
            "End Neuronal Net Trace\n----------------------\n");
}

// Decimal comma and digit grouping, as many locales have them.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the character with value 3, not the digit: groups of three digits. Streams
  // using this facet would write 2500000 as 2.500.000 and 0.5 as 0,5.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NetTextTest, NumberTextIgnoresTheProcessLocale) {
  // The locale takes ownership of the facet, so it is not deleted here. The call returns the
  // previous global locale, which is needed for the restore.
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  NeuronalNet net = TinyNet();
  const std::string text = Masked(net.weights_to_text(4, 0.015, 500, kPatterns));
  ScratchFile file(text);
  CaptureStdout();
  const TNetProp p = net.load_net_properties_from_file(file.path().c_str());
  EXPECT_TRUE(net.load_weights_from_file(file.path().c_str()));
  const std::string out = GetCapturedStdout();
  // Restored before the checks, so the fixture is read and later tests run without the decimal
  // comma.
  std::locale::global(old);
  EXPECT_EQ(text, ReadFile(kFixtures + "tiny_report_mode4.txt"));
  EXPECT_EQ(p.dyn_prop.neuron_prop.activation_slope, 0.2);
  EXPECT_NE(out.find("weight 1, 0.500000"), std::string::npos);
}

}  // namespace
}  // namespace tessaloom
