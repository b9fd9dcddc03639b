// VariableLengthMarkovModel: a variable-length Markov model over chord
// symbols. Trained on sequences, it counts for every run of the last 1 up to
// MaxHistoryLength symbols (a history) how often each symbol followed it; it
// answers what may follow a history (counts, probabilities, entropies),
// samples new sequences of a given length in beats, free or around chords
// that must stay, and is stored as a JSON file.
//
//   VariableLengthMarkovModel model(2);
//   std::vector<CMarkovObject> symbols;
//   MarkovObjectsVectorForHarmChords(HarmChordsFromChordString("2,C;2,G7;4,C"), symbols);
//   model.StartSequence();
//   for (auto const& s : symbols) model.LearnAddSymbol(s);
//   model.EndSequence();
//
//   model.QueryStartSequence();
//   model.QueryAddSymbol(symbols[0]);
//   TMarkovProbabilities next;
//   model.ProbabilitiesForNextSymbol(next);    // {G7 of 2 beats: 1.0}
//   model.SaveToFile("model.json");
//
// The model is a value: it owns its symbol list, and its histories, counts,
// window and query refer to symbols by handle (a position in that list), so
// copies are independent and complete. Each model holds the random source of
// its draws (the system's by default; SetRandomSource replaces it).
//
// Training, querying and the samplers share the window History: a caller
// that interleaves them restarts the query. A model is not synchronised; one
// thread at a time uses it. The draws (ChooseFromProbabilities and what
// calls it) take numbers from the model's source even where they are const:
// with a source of its own state, such as a seeded one, they too run on one
// thread at a time.
#ifndef TESSALOOM_MARKOV_VARIABLE_LENGTH_MARKOV_MODEL_H_
#define TESSALOOM_MARKOV_VARIABLE_LENGTH_MARKOV_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaloom/markov/iterator_index_converter.h"
#include "tessaloom/markov/markov_generate_options.h"
#include "tessaloom/markov/markov_handle_map.h"
#include "tessaloom/markov/markov_object.h"
#include "tessaloom/markov/markov_objects.h"
#include "tessaloom/markov/markov_random_source.h"
#include "tessaloom/markov/markov_sampled_sequence.h"
#include "tessaloom/markov/markov_sampling_information.h"
#include "tessaloom/markov/markov_transition_map.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

// The longest history a model records (and its file may hold).
inline constexpr std::uint64_t kMarkovMaxHistoryLength = 64;
// The most symbols a sampled sequence holds; a generator that would need
// more fails its attempt.
inline constexpr std::size_t kMarkovMaxSampledSymbols = 4096;
// Beat positions closer than this to a target or a given chord have reached
// it, so lengths such as 1/3 beat that do not add up exactly still arrive.
inline constexpr double kMarkovBeatTolerance = 1e-9;
// The history length that stands for the options' HistoryLength in
// AppendNextFittingSymbol.
inline constexpr std::uint64_t kMarkovOptionsHistoryLength = 0x7FFFFFFFFFFFFFFFull;

inline constexpr std::string_view VariableLengthMarkovModelJSONKey_VariableLengthMarkovModel =
    "VariableLengthMarkovModel";
inline constexpr std::string_view VariableLengthMarkovModelJSONKey_MaxHistoryLength = "MaxHistoryLength";
inline constexpr std::string_view VariableLengthMarkovModelJSONKey_TransitionMap = "TransitionMap";
inline constexpr std::string_view VariableLengthMarkovModelJSONKey_History = "History";

// Per history of the map: ((entropy, maximum entropy), the history).
using TMarkovEntropyList = std::vector<std::pair<std::pair<double, double>, TMarkovHandles>>;

class VariableLengthMarkovModel {
 public:
  // An empty model; lengths above kMarkovMaxHistoryLength are taken as it.
  explicit VariableLengthMarkovModel(std::uint64_t maxHistoryLength = 0);

  // ------------------------------------------------------------ state
  CMarkovTransitionMap const& TransitionMap() const { return mTransitionMap; }
  std::uint64_t MaxHistoryLength() const { return mMaxHistoryLength; }
  // The context window: the last symbols learned or queried, oldest first.
  TMarkovHandles const& History() const { return mHistory; }
  // Every symbol of the current query, from its START padding on.
  TMarkovHandles const& QuerySequence() const { return mQuerySequence; }
  // Every distinct symbol the model has met; all handles point into it.
  CMarkovObjects const& Symbols() const { return mSymbols; }

  void SetRandomSource(TMarkovRandomSource source) { mRandom = std::move(source); }

  // ------------------------------------------------------------ training
  // Begins a training sequence: the window becomes MaxHistoryLength START
  // symbols.
  void StartSequence();
  // Counts the symbol under every history of 1 to MaxHistoryLength symbols
  // of the window, then slides the window on by it. A history padded
  // before any START symbol exists matches nothing and counts nothing.
  void LearnAddSymbol(CMarkovObject const& symbol);
  // Learns END MaxHistoryLength times.
  void EndSequence();
  // The last `length` handles of `source`; a shorter source is padded at the
  // front with the START symbol, or with kNoMarkovObject (which matches no
  // history) while the list holds none. Padding stops at
  // kMarkovMaxHistoryLength handles in all.
  void Subvector(std::uint64_t length, std::span<const CMarkovObjectHandle> source, TMarkovHandles& result) const;
  // Adds the pair's count to the entry equivalent to its symbol, or inserts
  // the pair (counts saturate at 2^64 - 1).
  void MapAddToOrInsert(TMarkovCounts& counts, std::pair<CMarkovObjectHandle, std::uint64_t> const& entry) const;
  // Inserts each symbol into the list and appends its handle to `handles`
  // (which is not emptied first).
  void IteratorSequenceForObjects(std::vector<CMarkovObject> const& objects, TMarkovHandles& handles);
  // Forgets everything learned and queried: map, window, query and symbols;
  // MaxHistoryLength stays.
  void Clear();

  // Pairwise equal symbol lists, equal maps (CompareMaps), equal
  // MaxHistoryLength and pairwise equal windows; the query takes no part.
  bool operator==(VariableLengthMarkovModel const& other) const;
  bool operator!=(VariableLengthMarkovModel const& other) const { return !(*this == other); }
  // The maps hold the same histories with the same counts, matched by
  // symbol value (each model through its own list).
  bool CompareMaps(VariableLengthMarkovModel const& other) const;

  // ------------------------------------------------------------ queries
  // L above MaxHistoryLength becomes MaxHistoryLength; 0 becomes 1.
  void ValidateHistoryLength(std::uint64_t& length) const;
  void HistorySubvector(std::uint64_t length, TMarkovHandles& result) const;
  // The counts after the last `length` (clamped) symbols of the window.
  void TransitionFrequenciesForNextSymbol(std::uint64_t length, TMarkovCounts& counts) const;
  void TransitionFrequenciesForNextSymbol(TMarkovCounts& counts) const;
  // Count / total after exactly `history` (no back-off); START successors
  // are left out but their counts stay in the total. Unknown: empty.
  void ProbabilitiesForNextSymbol(std::span<const CMarkovObjectHandle> history,
                                  TMarkovProbabilities& probabilities) const;
  void ProbabilitiesForNextSymbol(std::uint64_t length, TMarkovProbabilities& probabilities) const;
  void ProbabilitiesForNextSymbol(TMarkovProbabilities& probabilities) const;
  // Removes every END and every chord (Type 1) longer than maxLength.
  void RemoveNonFittingSymbolsFromProbabilities(TMarkovProbabilities& probabilities, double maxLength) const;
  void RemoveItemsFromProbabilities(TMarkovProbabilities& probabilities, TMarkovHandleSet const& items) const;
  // The largest Length among the entries, truncated toward zero (negative
  // and undefined lengths count 0); 0 for an empty map.
  std::uint64_t GetMaxLengthFromProbabilities(TMarkovProbabilities const& probabilities) const;
  double SumProbabilities(TMarkovProbabilities const& probabilities) const;
  // Entropy in nats of the values normalised by their sum; entries of 0
  // add nothing; 0.0 for an empty map.
  double CalculateEntropy(TMarkovProbabilities const& probabilities) const;
  // One entry per history of the map, in key order.
  void CalculateAllEntropies(TMarkovEntropyList& list) const;
  // Starts a query: window and query become MaxHistoryLength START symbols.
  void QueryStartSequence();
  // Adds a symbol to the query (and to the list when new); nothing counted.
  void QueryAddSymbol(CMarkovObject const& symbol);
  // Takes the last added symbol back; false, and nothing changed, when the
  // query holds no added symbol.
  bool QueryRemoveLastItem();

  // ------------------------------------------------------------ sampling
  // The sum of Length over the symbols of Types 1 and 6.
  double TMarkovSequenceLengthInBeats(std::span<const CMarkovObjectHandle> handles) const;
  // A weighted draw (one number of the random source): the first entry
  // whose running sum passes u * sum, u uniform in 0..1; when none passes,
  // the last entry above 0. kNoMarkovObject for a map without a value
  // above 0.
  CMarkovObjectHandle ChooseFromProbabilities(TMarkovProbabilities const& probabilities) const;
  // The same draw over the weights; the chosen sequence is copied into
  // `result`, which stays as it was when nothing is chosen.
  void ChooseFromWeightedSequences(TMarkovWeightedSequences const& list, TMarkovSampledSequence& result) const;
  double SumProbabilities(TMarkovWeightedSequences const& list) const;
  // Weights w become exp(w - largest) when the largest is above
  // -2147483647.0.
  void NormalizeLogProbabilities(TMarkovWeightedSequences& list) const;
  // The plain generator: appends symbols after the last `length` (clamped)
  // symbols of `seq` until the given sequence's length in beats is
  // reached (within 1e-9) or END or nothing is appended, then weighs the
  // sequence. Restarts the query. False when no run of it can succeed: the
  // model has no END, its first draw found nothing, or the sequence reached
  // kMarkovMaxSampledSymbols.
  bool GenerateSequenceWithFixedLength(std::uint64_t length, TMarkovSampledSequence& seq,
                                       TMarkovGenerateOptions const& options);
  bool GenerateSequenceWithFixedLength(TMarkovSampledSequence& seq, TMarkovGenerateOptions const& options);
  // Draws one symbol after `context` (backing off to shorter contexts, down
  // to one symbol, while the successors are too predictable) and appends
  // it; never END while other successors exist, and never a symbol that
  // adds no beats. Appends nothing when one symbol of context has no
  // successor.
  void AppendNextSymbol(TMarkovSampledSequence& seq, std::span<const CMarkovObjectHandle> context,
                        TMarkovGenerateOptions const& options) const;
  // A symbol for the first gap (Type 6) of `sequence`, drawn by how well
  // each candidate fits the symbols before and after it. kNoMarkovObject
  // when the sequence has no gap or no candidate fits. Restarts the window
  // and lengthens the query by 2 * MaxHistoryLength handles per candidate
  // (the windows before and after the gap).
  CMarkovObjectHandle FillGapInSequence(std::span<const CMarkovObjectHandle> sequence);

  // ------------------------------------------------------------ constrained sampling
  // The sampling driver: runs the recursive generator (or the plain one)
  // until NumberOfSamples sequences were accepted, no attempt can succeed
  // any more, or 10,000,000 attempts were made; weighs the accepted ones,
  // draws `best` from them and sorts `results` (which accumulates over
  // calls) by weight. Does nothing for options that are not valid.
  void SampleSequenceWithLength(TMarkovSampledSequence& best, std::vector<TMarkovSampledSequence>& results,
                                bool recursive, TMarkovGenerateOptions const& options);
  // A depth-first search for a sequence that keeps the given chords at
  // their beats and fills the gaps; true when one was found (appended to
  // `seq`), else `seq` is as it was. Dead ends go to the blocklist of
  // `info`. False at once for a model without END.
  bool RecursiveGenerateSequence(TMarkovSampledSequence& seq, TMarkovGenerateOptions const& options,
                                 TMarkovSamplingInformation& info) const;
  // Draws one symbol that fits into maxLength beats and is not forbidden,
  // backing off from `historyLength` (kMarkovOptionsHistoryLength: the
  // options' HistoryLength) towards MinHistoryLength; false when none may
  // be drawn.
  bool AppendNextFittingSymbol(TMarkovSampledSequence& seq, double maxLength, TMarkovHandleSet const& forbidden,
                               TMarkovGenerateOptions const& options, TMarkovSamplingInformation& info,
                               std::uint64_t historyLength) const;
  // The next given chord at or after `position` (beats) and its distance;
  // END and the distance to the total length when none is left.
  void NextGivenObjectAndDistance(CMarkovObjectHandle& next, double& distance,
                                  std::span<const CMarkovObjectHandle> given, double position) const;
  // Adds to seq's LogWeight the evidence that the drawn symbols fit the
  // given chords (a missing probability adds -infinity).
  void CalculateEvidenceProbability(TMarkovSampledSequence& seq, TMarkovGenerateOptions const& options) const;

  // ------------------------------------------------------------ model file
  // Writes the model's JSON text to `path`, replacing any file there
  // atomically: a failed save keeps the old file and leaves no temporary.
  bool SaveToFile(std::string const& path) const;
  // The whole JSON text of the model.
  void AppendJSONString(std::ostream& os) const;
  // The transition map part: its full-length histories in key order.
  void TransitionMapAppendToJSON(std::ostream& os, CIteratorIndexConverter const& converter) const;

  class JSONDeserialization_Helper {
   public:
    // Reads a model file into `model`; false, with the model unchanged,
    // when the file cannot be read or is refused (see
    // VariableLengthMarkovModelFromJSONDictionary).
    static bool VariableLengthMarkovModelFromJSONFile(std::string const& path, VariableLengthMarkovModel& model);
    // The same for the text of a file.
    static bool VariableLengthMarkovModelFromJSONString(std::string_view text, VariableLengthMarkovModel& model);
    // The model of the dictionary under "VariableLengthMarkovModel". Refused
    // (false, the model unchanged): a missing or wrong-typed member, a
    // MaxHistoryLength outside 0..64, a symbol that is no object or a chord
    // without a length above 0, a map history or a non-empty History not of
    // MaxHistoryLength symbols, a position that names no element of the
    // symbol array, a count below 1. Elements that read back equal become
    // one symbol and their entries add their counts; the histories shorter
    // than MaxHistoryLength, which the file leaves out, are rebuilt as the
    // sums over the full-length histories ending with them. On success the
    // query is emptied (its handles named the old list); the random source
    // stays.
    static bool VariableLengthMarkovModelFromJSONDictionary(platform::JsonValue const& dict,
                                                            VariableLengthMarkovModel& model);
    // The map of the file's array of [history, successors] elements.
    static bool MarkovTransitionMapFromJSONDictionary(platform::JsonValue const& array,
                                                      CIteratorIndexConverter const& converter,
                                                      std::uint64_t maxHistoryLength, CMarkovTransitionMap& map);
    // The window of the file's array of positions.
    static bool HistoryFromJSONDictionary(platform::JsonValue const& array, TMarkovHandles& history,
                                          CIteratorIndexConverter const& converter);
  };

 private:
  CMarkovObjectHandle StartHandle() const { return mSymbols.getIteratorToObject(CMarkovObject::Start()); }
  CMarkovObjectHandle EndHandle() const { return mSymbols.getIteratorToObject(CMarkovObject::End()); }
  // One number of the random source.
  std::uint32_t NextRandom32() const;
  // Slides a non-empty window on by one handle; an empty window stays empty.
  static void SlideWindow(TMarkovHandles& window, CMarkovObjectHandle handle);
  // Appends a handle to the window (sliding it) and to the query.
  void QueryAddHandle(CMarkovObjectHandle handle);
  // The record of a drawn symbol: its probability, the successors' entropy
  // over its maximum ln(successors) (0 below two successors), that maximum
  // and the history length it was drawn after.
  static TMarkovSampledObject DrawnObject(double probability, double entropy, std::size_t successors,
                                          std::uint64_t historyLength, CMarkovObjectHandle symbol);
  // The probability of `next` after exactly `history` as
  // ProbabilitiesForNextSymbol gives it, without building the map; false
  // when it has none. `anySuccessor`, when given, tells whether the
  // history has any successor other than START.
  bool ProbabilityAfter(std::span<const CMarkovObjectHandle> history, CMarkovObjectHandle next, double& probability,
                        bool* anySuccessor = nullptr) const;
  // The rebuilt shorter histories of a map read from a file.
  static void AddShorterHistories(CMarkovObjects const& symbols, std::uint64_t maxHistoryLength,
                                  CMarkovTransitionMap& map);

  CMarkovTransitionMap mTransitionMap;
  std::uint64_t mMaxHistoryLength = 0;
  TMarkovHandles mHistory;
  TMarkovHandles mQuerySequence;
  CMarkovObjects mSymbols;
  TMarkovRandomSource mRandom;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_VARIABLE_LENGTH_MARKOV_MODEL_H_
