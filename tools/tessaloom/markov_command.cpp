// `tessaloom markov train|query|sample`: a host's use of the Markov model.
//   train [--history N] FILE... -o MODEL
//       each non-empty line of the files (a final CR dropped) is one
//       sequence of chord text; N (1..64, default 2) is the longest history.
//       Prints "sequences Q symbols S distinct D".
//   query [--json] [--length L] MODEL [ITEM...]
//       what follows the items' symbols after L (default: the model's
//       longest) symbols: a line per successor, probability and item, then
//       the entropy in nats; --json a JSON object per line instead.
//   sample [--seed N] [--plain] MODEL BEATS|--given TEXT
//       a sequence of BEATS beats, or one that keeps the chords of the chord
//       text TEXT and fills its U items; recursive unless --plain; --seed N
//       draws from std::mt19937 seeded N. Prints the items joined by ";", or
//       nothing (exit 1) when no sequence fits.
// An item is the length in shortest form, a comma and the chord's name in
// ASCII ("2,G7", "0.5,Am"), "U" for a length without chord, or START, END.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/markov/markov_chord_text.h"
#include "tessaloom/markov/variable_length_markov_model.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"
#include "tools/tessaloom/json_text.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CMarkovObject;
using tessaloom::CMarkovObjectHandle;
using tessaloom::VariableLengthMarkovModel;
namespace platform = tessaloom::platform;

// Song books, not libraries: larger input files are refused.
constexpr std::size_t kMaxTextBytes = 256u << 20;

int Fail(std::string const& message) {
  std::cerr << "tessaloom markov: " << message << '\n';
  return 1;
}

// The whole text as an unsigned number within `max`.
std::optional<std::uint64_t> WholeUnsigned(std::string_view text, std::uint64_t max) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// The whole text as a finite number above 0.
std::optional<double> WholePositive(std::string_view text) {
  std::size_t consumed = 0;
  const auto value = platform::ParseLeadingDouble(text, &consumed);
  if (!value || consumed != text.size() || text.empty() || text[0] == ' ' || !std::isfinite(*value) || *value <= 0) {
    return std::nullopt;
  }
  return value;
}

std::vector<CMarkovObject> SymbolsOf(std::string_view text) {
  std::vector<CMarkovObject> symbols;
  tessaloom::MarkovObjectsVectorForHarmChords(tessaloom::HarmChordsFromChordString(text), symbols);
  return symbols;
}

std::string ItemText(CMarkovObject const& symbol) {
  switch (symbol.Type) {
    case tessaloom::TMarkovObjectType_Start:
      return "START";
    case tessaloom::TMarkovObjectType_End:
      return "END";
    case tessaloom::TMarkovObjectType_LengthWithoutChord:
      return platform::ShortestText(symbol.Chord.mLength) + ",U";
    case tessaloom::TMarkovObjectType_ChordWithLength:
      return platform::ShortestText(symbol.Chord.mLength) + "," +
             symbol.Chord.ToChordHeavy(tessaloom::CChordHeavy::DefaultWrapIntvl).Name(tessaloom::ChordNamePrefsNonUTF8);
    case tessaloom::TMarkovObjectType_BareIndex:
      return "INDEX " + platform::IntText(symbol.Index);
    default:
      return "TYPE " + platform::IntText(symbol.Type);
  }
}

bool LoadModel(std::string const& path, VariableLengthMarkovModel& model) {
  return VariableLengthMarkovModel::JSONDeserialization_Helper::VariableLengthMarkovModelFromJSONFile(path, model);
}

int RunTrain(Args const& args) {
  std::uint64_t history = 2;
  std::optional<std::string> output;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--history" && i + 1 < args.size()) {
      const auto n = WholeUnsigned(args[++i], tessaloom::kMarkovMaxHistoryLength);
      if (!n || *n < 1) return Usage();
      history = *n;
    } else if (args[i] == "-o" && i + 1 < args.size() && !output) {
      output = args[++i];
    } else if (args[i].starts_with('-')) {
      return Usage();
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty() || !output) return Usage();

  VariableLengthMarkovModel model(history);
  std::uint64_t sequences = 0;
  std::uint64_t learned = 0;
  for (std::string const& file : files) {
    platform::FileReadOptions options;
    options.max_bytes = kMaxTextBytes;
    const platform::FileReadResult read = platform::ReadWholeFile(file, options);
    if (!read.ok()) return Fail("cannot read " + file + ": " + platform::FileReadStatusText(read.status));
    std::string_view rest = read.bytes;
    for (std::uint64_t lineNumber = 1; !rest.empty(); ++lineNumber) {
      const std::string_view line = TakeLine(rest);
      if (line.empty()) continue;
      const std::vector<CMarkovObject> symbols = SymbolsOf(line);
      // The model file holds chords of positive length only; such a model
      // could be saved but never read again.
      for (CMarkovObject const& symbol : symbols) {
        if (symbol.Type == tessaloom::TMarkovObjectType_ChordWithLength && !(symbol.Chord.mLength > 0)) {
          return Fail(file + ":" + platform::UnsignedText(lineNumber) + ": a chord length must be above 0");
        }
      }
      model.StartSequence();
      for (CMarkovObject const& symbol : symbols) model.LearnAddSymbol(symbol);
      model.EndSequence();
      ++sequences;
      learned += symbols.size();
    }
  }
  if (!model.SaveToFile(*output)) return Fail("cannot write " + *output);
  std::cout << "sequences " << platform::UnsignedText(sequences) << " symbols " << platform::UnsignedText(learned)
            << " distinct " << platform::UnsignedText(model.Symbols().size()) << '\n';
  return 0;
}

int RunQuery(Args const& args) {
  bool json = false;
  std::optional<std::uint64_t> length;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with('-'); ++i) {
    if (args[i] == "--json" && !json) {
      json = true;
    } else if (args[i] == "--length" && i + 1 < args.size() && !length) {
      length = WholeUnsigned(args[++i], UINT64_MAX);
      if (!length) return Usage();
    } else {
      return Usage();
    }
  }
  if (i == args.size()) return Usage();
  VariableLengthMarkovModel model;
  if (!LoadModel(args[i], model)) return Fail("cannot read the model " + args[i]);
  model.QueryStartSequence();
  for (++i; i < args.size(); ++i) {
    for (CMarkovObject const& symbol : SymbolsOf(args[i])) model.QueryAddSymbol(symbol);
  }
  tessaloom::TMarkovProbabilities next;
  model.ProbabilitiesForNextSymbol(length.value_or(model.MaxHistoryLength()), next);
  for (auto const& [handle, probability] : next) {
    const std::string item = ItemText(model.Symbols()[handle]);
    const std::string p = platform::FixedText(probability, 6);
    if (json) {
      std::string line = "{\"Item\":";
      AppendJsonString(line, item);
      std::cout << line << ",\"Probability\":" << p << "}\n";
    } else {
      std::cout << p << ' ' << item << '\n';
    }
  }
  // Adding 0.0 turns -0 into 0.
  const std::string entropy = platform::FixedText(model.CalculateEntropy(next) + 0.0, 6);
  if (json) {
    std::cout << "{\"Entropy\":" << entropy << "}\n";
  } else {
    std::cout << "entropy " << entropy << '\n';
  }
  return 0;
}

int RunSample(Args const& args) {
  std::optional<std::uint32_t> seed;
  bool plain = false;
  std::optional<std::string> given;
  std::vector<std::string> positionals;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seed" && i + 1 < args.size() && !seed) {
      const auto n = WholeUnsigned(args[++i], UINT32_MAX);
      if (!n) return Usage();
      seed = static_cast<std::uint32_t>(*n);
    } else if (args[i] == "--plain" && !plain) {
      plain = true;
    } else if (args[i] == "--given" && i + 1 < args.size() && !given) {
      given = args[++i];
    } else if (args[i].starts_with('-')) {
      return Usage();
    } else {
      positionals.push_back(args[i]);
    }
  }
  if (positionals.size() != (given ? 1u : 2u)) return Usage();
  std::optional<double> beats;
  if (!given) {
    beats = WholePositive(positionals[1]);
    if (!beats) return Usage();
  }

  VariableLengthMarkovModel model;
  if (!LoadModel(positionals[0], model)) return Fail("cannot read the model " + positionals[0]);
  if (seed) model.SetRandomSource(tessaloom::MarkovSeededRandomSource(*seed));
  tessaloom::TMarkovGenerateOptions options;
  model.IteratorSequenceForObjects(given ? SymbolsOf(*given) : std::vector{CMarkovObject::LengthWithoutChord(*beats)},
                                   options.GivenSequence);
  options.HistoryLength = model.MaxHistoryLength();
  options.MinHistoryLength = 1;
  options.EvidenceHistoryLength = 1;
  options.AcceptLowEntropyAtMinHistory = true;
  options.AcceptExactFill = true;
  options.EntropyThreshold = 0.0;
  options.RepetitionFactor = 1.0;
  options.NumberOfSamples = 1;
  options.Validate(model);

  tessaloom::TMarkovSampledSequence best;
  std::vector<tessaloom::TMarkovSampledSequence> results;
  model.SampleSequenceWithLength(best, results, !plain, options);
  if (best.Objects.empty()) return 1;
  std::string line;
  for (const CMarkovObjectHandle handle : best.SymbolSequence) {
    if (!line.empty()) line += ';';
    line += ItemText(model.Symbols()[handle]);
  }
  std::cout << line << '\n';
  return 0;
}

}  // namespace

int RunMarkov(const Args& args) {
  if (args.empty()) return Usage();
  const Args rest(args.begin() + 1, args.end());
  if (args[0] == "train") return RunTrain(rest);
  if (args[0] == "query") return RunQuery(rest);
  if (args[0] == "sample") return RunSample(rest);
  return Usage();
}

}  // namespace tessaloom_cli
