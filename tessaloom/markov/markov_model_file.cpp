// The model's JSON file: the writer and the readers.
#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>

#include "tessaloom/markov/variable_length_markov_model.h"
#include "tessaloom/platform/atomic_file.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/json.h"
#include "tessaloom/platform/number_text.h"

namespace tessaloom {

namespace {

// A position or count right-aligned in `width` characters (wider when the
// number needs it).
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The handle of a position of the file; kNoMarkovObject for a value that is
// no integer naming an element.
CMarkovObjectHandle HandleOfPosition(platform::JsonValue const& value, CIteratorIndexConverter const& converter) {
  const auto position = value.IntegerValue();
  return position ? converter.InsertIfUniqueAndReturnPointer(*position) : kNoMarkovObject;
}

// A count of the file: an integer of 1 to 2^64 - 1.
bool CountOf(platform::JsonValue const& value, std::uint64_t& count) {
  if (value.IsNumber()) {
    // The number's own text keeps counts beyond the range of long long.
    const std::string text = value.Dump();
    // The number text must be consumed to its end: 18446744073709551615 is taken here, while "3.5"
    // stops at the point and "-2" fails at the sign, and both go on to the integer reading below.
    // A partial parse may already have written to count, so callers may use it only when the
    // result is true.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (ec == std::errc() && end == text.data() + text.size()) return count >= 1;
  }
  const auto integer = value.IntegerValue();
  if (!integer || *integer < 1) return false;
  count = static_cast<std::uint64_t>(*integer);
  return true;
}

// An absent member reads as an empty array; one of another type is refused.
bool ArrayOrAbsent(platform::JsonValue const& value) { return value.IsMissing() || value.IsArray(); }

}  // namespace

// Writes one element per full-length history, as a pair of the history's positions and its
// [position, count] successors. Handles mean nothing outside this process, so the converter turns
// each into its position in the symbol list, the numbering that the reader resolves again.
void VariableLengthMarkovModel::TransitionMapAppendToJSON(std::ostream& os,
                                                          CIteratorIndexConverter const& converter) const {
  os << "[\n";
  bool first = true;
  for (CMarkovTransitionMap::Entry const* entry : mTransitionMap.InKeyOrder(mSymbols)) {
    // The shorter histories are sums of these; the reader rebuilds them.
    if (entry->History.size() != mMaxHistoryLength) continue;
    // The comma hangs on a flag, not on a loop index, because skipped shorter histories may come
    // before the first element written.
    if (!first) os << ",\n";
    first = false;
    std::string line = "[\n[";
    for (std::size_t i = 0; i < entry->History.size(); ++i) {
      if (i > 0) line += ',';
      // Padding only adds leading blanks, which JSON ignores: position 7 is written as three
      // blanks and a 7, and position 12345 keeps its five digits.
      line += Padded(platform::IntText(converter.InsertIfUniqueAndReturnIndex(entry->History[i])), 4);
    }
    line += "],[";
    bool firstSuccessor = true;
    for (auto const& [handle, count] : entry->Counts) {
      if (!firstSuccessor) line += ',';
      firstSuccessor = false;
      line += '[';
      line += Padded(platform::IntText(converter.InsertIfUniqueAndReturnIndex(handle)), 4);
      line += ',';
      line += Padded(platform::UnsignedText(count), 3);
      line += ']';
    }
    line += "]\n]";
    os << line;
  }
  os << "\n]\n";
}

void VariableLengthMarkovModel::AppendJSONString(std::ostream& os) const {
  os << "{\"" << VariableLengthMarkovModelJSONKey_VariableLengthMarkovModel << "\":\n{\n\""
     << VariableLengthMarkovModelJSONKey_MaxHistoryLength << "\":" << platform::UnsignedText(mMaxHistoryLength)
     << ",\n\"" << CMarkovObjectsJSONKey_CMarkovObjects << "\":\n";
  mSymbols.AppendJSONString(os);
  os << ",\n\"" << VariableLengthMarkovModelJSONKey_TransitionMap << "\":\n";
  // The same converter numbers the transition map and the current history, so both refer to the
  // symbol array written just above.
  const CIteratorIndexConverter converter(mSymbols);
  TransitionMapAppendToJSON(os, converter);
  os << ",\n\"" << VariableLengthMarkovModelJSONKey_History << "\":\n[";
  for (std::size_t i = 0; i < mHistory.size(); ++i) {
    if (i > 0) os << ',';
    os << platform::IntText(converter.InsertIfUniqueAndReturnIndex(mHistory[i]));
  }
  os << "]\n}\n}";
}

bool VariableLengthMarkovModel::SaveToFile(std::string const& path) const {
  // The whole text is built in memory first, so the file writer receives a complete document in
  // one call.
  std::ostringstream os;
  AppendJSONString(os);
  return platform::WriteFileAtomically(path, os.str());
}

bool VariableLengthMarkovModel::JSONDeserialization_Helper::VariableLengthMarkovModelFromJSONFile(
    std::string const& path, VariableLengthMarkovModel& model) {
  platform::FileReadOptions options;
  // Limits the read to 2^30 bytes, that is 1 GiB.
  options.max_bytes = std::size_t{1} << 30;
  const platform::FileReadResult read = platform::ReadWholeFile(path, options);
  return read.ok() && VariableLengthMarkovModelFromJSONString(read.bytes, model);
}

bool VariableLengthMarkovModel::JSONDeserialization_Helper::VariableLengthMarkovModelFromJSONString(
    std::string_view text, VariableLengthMarkovModel& model) {
  const platform::JsonDocument doc = platform::JsonDocument::Parse(text);
  return doc.IsValid() && VariableLengthMarkovModelFromJSONDictionary(
                              doc.Root()[VariableLengthMarkovModelJSONKey_VariableLengthMarkovModel], model);
}

// Everything is read into locals and the model is assigned only after the last check, so a false
// result leaves the caller's model as it was. The symbols come first because the transition map
// and the history are lists of positions in them.
bool VariableLengthMarkovModel::JSONDeserialization_Helper::VariableLengthMarkovModelFromJSONDictionary(
    platform::JsonValue const& dict, VariableLengthMarkovModel& model) {
  if (!dict.IsObject()) return false;
  const auto maxHistoryLength = dict[VariableLengthMarkovModelJSONKey_MaxHistoryLength].IntegerValue();
  if (!maxHistoryLength || *maxHistoryLength < 0 ||
      static_cast<std::uint64_t>(*maxHistoryLength) > kMarkovMaxHistoryLength) {
    return false;
  }
  const auto maxLength = static_cast<std::uint64_t>(*maxHistoryLength);

  const platform::JsonValue objects = dict[CMarkovObjectsJSONKey_CMarkovObjects];
  if (!ArrayOrAbsent(objects)) return false;
  CMarkovObjects symbols;
  std::vector<CMarkovObjectHandle> positions;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    CMarkovObject object;
    if (!markov_internal::MarkovObjectFromModelFile(objects[i], object)) return false;
    // One handle is stored per array element, whether or not the symbol was new to the list. That
    // keeps position i of the file tied to element i even when the list ends up shorter than the
    // array.
    positions.push_back(symbols.insertObjectIfUnique(object));
  }
  const CIteratorIndexConverter converter(symbols, std::move(positions));

  CMarkovTransitionMap map;
  if (!MarkovTransitionMapFromJSONDictionary(dict[VariableLengthMarkovModelJSONKey_TransitionMap], converter, maxLength,
                                             map)) {
    return false;
  }
  TMarkovHandles history;
  // The current history is either empty or of full length: with a maximum of 3, two positions are
  // refused. An absent member reads as empty and is accepted.
  if (!HistoryFromJSONDictionary(dict[VariableLengthMarkovModelJSONKey_History], history, converter) ||
      (!history.empty() && history.size() != maxLength)) {
    return false;
  }

  // The symbols move in together with the map and the history, whose handles refer to them. The
  // converter was built on the local list and must not be used from here on.
  model.mMaxHistoryLength = maxLength;
  model.mSymbols = std::move(symbols);
  model.mTransitionMap = std::move(map);
  model.mHistory = std::move(history);
  model.mQuerySequence.clear();
  return true;
}

// Rebuilds the map in a local and hands it over only on success. The file supplies full-length
// histories alone; the shorter ones are derived at the end.
bool VariableLengthMarkovModel::JSONDeserialization_Helper::MarkovTransitionMapFromJSONDictionary(
    platform::JsonValue const& array, CIteratorIndexConverter const& converter, std::uint64_t maxHistoryLength,
    CMarkovTransitionMap& map) {
  if (!ArrayOrAbsent(array)) return false;
  CMarkovObjects const& symbols = converter.Symbols();
  CMarkovTransitionMap read;
  TMarkovHandles history;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const platform::JsonValue element = array[i];
    const platform::JsonValue positions = element[std::size_t{0}];
    const platform::JsonValue successors = element[std::size_t{1}];
    // The test for zero positions matters when the maximum length is 0: an empty history would
    // then match the length, but it is refused, so such a model can only have an empty transition
    // map.
    if (element.size() != 2 || !positions.IsArray() || !successors.IsArray() || positions.size() == 0 ||
        positions.size() != maxHistoryLength) {
      return false;
    }
    if (!HistoryFromJSONDictionary(positions, history, converter)) return false;
    // The entry pointer is used only until the next FindOrInsert on this map, which may move the
    // entries; the loop below changes nothing but this entry's counts.
    CMarkovTransitionMap::Entry* entry = read.FindOrInsert(symbols, history);
    for (std::size_t k = 0; k < successors.size(); ++k) {
      const platform::JsonValue successor = successors[k];
      const CMarkovObjectHandle next = HandleOfPosition(successor[std::size_t{0}], converter);
      std::uint64_t count = 0;
      if (successor.size() != 2 || next == kNoMarkovObject || !CountOf(successor[std::size_t{1}], count)) return false;
      // Counts are added rather than set, so a successor listed twice is summed: [4,2] and [4,3]
      // give 5 for position 4.
      MarkovAddCount(entry->Counts, symbols, next, count);
    }
  }
  // This has to wait until every element is read, because it treats each entry present at its
  // start as a full-length history.
  AddShorterHistories(symbols, maxHistoryLength, read);
  map = std::move(read);
  return true;
}

// Adds each full history's counts to all its proper suffixes. With a maximum of 3, history 2,5,7
// followed four times by 1 adds 4 to the histories 5,7 and 7; if 3,5,7 was followed twice by 1,
// both then stand at 6. The map must hold only full-length histories on entry: a second run would
// add the same counts again.
void VariableLengthMarkovModel::AddShorterHistories(CMarkovObjects const& symbols, std::uint64_t maxHistoryLength,
                                                    CMarkovTransitionMap& map) {
  // A history of L symbols counted what followed every full-length history
  // that ends with it.
  if (maxHistoryLength < 2) return;
  // The size is fixed before the loop so that the suffixes inserted below are not expanded in
  // turn. This relies on new entries going behind the existing ones.
  const std::size_t full = map.size();
  for (std::size_t i = 0; i < full; ++i) {
    // History and counts are copied because FindOrInsert below can grow the map, which would leave
    // references into its entries dangling.
    const TMarkovHandles history = map.Entries()[i].History;
    const TMarkovCounts counts = map.Entries()[i].Counts;
    const std::span<const CMarkovObjectHandle> all(history);
    // The early return for maximums below 2 keeps this unsigned start value from wrapping at 0,
    // and the loop stops once length reaches 0.
    for (std::uint64_t length = maxHistoryLength - 1; length >= 1; --length) {
      CMarkovTransitionMap::Entry* shorter = map.FindOrInsert(symbols, all.last(static_cast<std::size_t>(length)));
      for (auto const& [handle, count] : counts) MarkovAddCount(shorter->Counts, symbols, handle, count);
    }
  }
}

// Replaces the content of history with the handles of the listed positions, so a caller can reuse
// one buffer. After a failure the buffer ends with kNoMarkovObject and must not be used.
bool VariableLengthMarkovModel::JSONDeserialization_Helper::HistoryFromJSONDictionary(
    platform::JsonValue const& array, TMarkovHandles& history, CIteratorIndexConverter const& converter) {
  history.clear();
  if (!ArrayOrAbsent(array)) return false;
  for (std::size_t i = 0; i < array.size(); ++i) {
    history.push_back(HandleOfPosition(array[i], converter));
    if (history.back() == kNoMarkovObject) return false;
  }
  return true;
}

}  // namespace tessaloom
