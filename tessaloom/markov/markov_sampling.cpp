// Weighted draws, the plain fixed-length generator and gap filling.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tessaloom/markov/variable_length_markov_model.h"

namespace tessaloom {

namespace {

// r / (2^32 - 1): a draw r in 0..2^32 - 1 as a number in 0..1.
constexpr double kUnitPerDraw = 2.3283064370807974e-10;

// The index the draw r picks among n weights: the first whose running sum
// passes r / (2^32 - 1) of the total; when rounding lets none pass, the
// last weight above 0. n when no weight is above 0.
template <class Weight>
std::size_t DrawIndex(std::size_t n, Weight weight, std::uint32_t r) {
  // Two passes over the same weights: the first only needs the total, the second finds the index.
  // With weights 0.2, 0 and 0.8 and r = 2^31 the threshold is about 0.5; the running sum is 0.2 at
  // index 0, index 1 is passed over, and at index 2 it reaches 1.0, so 2 is returned.
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += weight(i);
  const double threshold = r * kUnitPerDraw * sum;
  double running = 0.0;
  std::size_t lastPositive = n;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weight(i);
    // Written as a negation so that a NaN weight is passed over like a 0 one. An index without
    // weight is thus not returned, even for r = 0, where the threshold is 0 and the first positive
    // weight wins.
    if (!(w > 0)) continue;
    running += w;
    lastPositive = i;
    if (running > threshold) return i;
  }
  // Reached for draws near 2^32 - 1, where the threshold equals the total and no running sum is
  // strictly above it.
  return lastPositive;
}

}  // namespace

double VariableLengthMarkovModel::TMarkovSequenceLengthInBeats(std::span<const CMarkovObjectHandle> handles) const {
  double beats = 0.0;
  for (const CMarkovObjectHandle handle : handles) {
    // A handle that names no symbol, such as the kNoMarkovObject padding of Subvector, adds no
    // beats.
    if (CMarkovObject const* symbol = mSymbols.Find(handle)) beats += MarkovObjectBeatLength(*symbol);
  }
  return beats;
}

CMarkovObjectHandle VariableLengthMarkovModel::ChooseFromProbabilities(
    TMarkovProbabilities const& probabilities) const {
  // Returns before NextRandom32, so an empty map takes no number from the source and a seeded run
  // keeps its sequence of draws.
  if (probabilities.empty()) return kNoMarkovObject;
  const std::size_t i = DrawIndex(
      probabilities.size(), [&](std::size_t k) { return probabilities[k].second; }, NextRandom32());
  return i < probabilities.size() ? probabilities[i].first : kNoMarkovObject;
}

void VariableLengthMarkovModel::ChooseFromWeightedSequences(TMarkovWeightedSequences const& list,
                                                            TMarkovSampledSequence& result) const {
  if (list.empty()) return;
  const std::size_t i = DrawIndex(
      list.size(), [&](std::size_t k) { return list[k].second; }, NextRandom32());
  if (i < list.size()) result = list[i].first;
}

double VariableLengthMarkovModel::SumProbabilities(TMarkovWeightedSequences const& list) const {
  double sum = 0.0;
  for (auto const& entry : list) sum += entry.second;
  return sum;
}

void VariableLengthMarkovModel::NormalizeLogProbabilities(TMarkovWeightedSequences& list) const {
  // The start value doubles as the mark for "nothing usable": an empty list, or one whose weights
  // are all -infinity, leaves it in place and the list unchanged.
  double largest = -2147483647.0;
  for (auto const& entry : list) largest = std::max(largest, entry.second);
  if (!(largest > -2147483647.0)) return;
  // Only differences between log weights matter for a draw, so the largest is moved to 0 before
  // exp. Weights -750 and -752 become 1 and about 0.135, where exp of either alone would underflow
  // to 0. A weight of -infinity becomes 0 and can't be drawn.
  for (auto& entry : list) entry.second = std::exp(entry.second - largest);
}

TMarkovSampledObject VariableLengthMarkovModel::DrawnObject(double probability, double entropy, std::size_t successors,
                                                            std::uint64_t historyLength, CMarkovObjectHandle symbol) {
  const double maximum = successors > 0 ? std::log(static_cast<double>(successors)) : 0.0;
  // One successor has a maximum of ln 1 = 0, so the ratio would divide by 0; it is set to 0
  // instead. Four successors with entropy 0.693 give 0.693 / 1.386 = 0.5.
  return {probability, successors < 2 ? 0.0 : entropy / maximum, maximum, historyLength, symbol};
}

void VariableLengthMarkovModel::AppendNextSymbol(TMarkovSampledSequence& seq,
                                                 std::span<const CMarkovObjectHandle> context,
                                                 TMarkovGenerateOptions const& options) const {
  const CMarkovObjectHandle end = EndHandle();
  TMarkovProbabilities probabilities;
  // Each round drops the oldest symbol of the context. A round that neither draws nor returns
  // falls through to the next shorter one; an empty context appends nothing.
  for (; !context.empty(); context = context.last(context.size() - 1)) {
    ProbabilitiesForNextSymbol(context, probabilities);
    // A symbol that adds no beats would never bring the sequence on.
    probabilities.EraseIf([&](TMarkovProbabilities::Entry const& entry) {
      CMarkovObject const& symbol = mSymbols[entry.first];
      const double beats = MarkovObjectBeatLength(symbol);
      return symbol.Type != TMarkovObjectType_End && !(std::isfinite(beats) && beats > 0);
    });
    // END is never drawn; as the only successor of one symbol it is
    // appended with probability 0.
    if (double* endValue = probabilities.Find(mSymbols, end)) {
      *endValue = 0.0;
      // At longer contexts a lone END gives n = 1 and maximum 0, so the test below backs off; only
      // the last round may end the sequence.
      if (probabilities.size() == 1 && context.size() == 1) {
        seq.AppendObject({0.0, 0.0, 0.0, 1, end});
        return;
      }
    }
    const double entropy = CalculateEntropy(probabilities);
    // END still counts in n after its value was set to 0. With G7 at 0.75 and END at 0.25, n is 2
    // and the maximum ln 2, while all the weight left lies on G7.
    const std::size_t n = probabilities.size();
    const double maximum = n > 0 ? std::log(static_cast<double>(n)) : 0.0;
    // A context longer than one symbol is used only when its entropy reaches the wanted share of
    // the maximum. A single successor has maximum 0 and is refused there; one symbol of context
    // takes whatever successors it has.
    if (n > 0 && (context.size() == 1 || (entropy >= options.EntropyThreshold * maximum && maximum > 0))) {
      const CMarkovObjectHandle chosen = ChooseFromProbabilities(probabilities);
      if (chosen == kNoMarkovObject) return;
      // Find can't be null here, since the chosen handle came from this map. The recorded
      // probability is the one before END was set aside, not scaled up to make the rest sum to 1.
      seq.AppendObject(DrawnObject(*probabilities.Find(mSymbols, chosen), entropy, n, context.size(), chosen));
      return;
    }
  }
}

bool VariableLengthMarkovModel::GenerateSequenceWithFixedLength(std::uint64_t length, TMarkovSampledSequence& seq,
                                                                TMarkovGenerateOptions const& options) {
  const CMarkovObjectHandle end = EndHandle();
  if (end == kNoMarkovObject) return false;
  ValidateHistoryLength(length);
  QueryStartSequence();
  const double target = TMarkovSequenceLengthInBeats(options.GivenSequence);
  double position = 0.0;
  bool mayRepeat = true;
  TMarkovHandles context;
  bool firstDraw = true;
  // The position counts from 0 whatever `seq` already holds. A target of 0 draws nothing. The last
  // symbol may overshoot: with target 4, chords of 2 and 3 beats stop the loop at 5.
  while (target > 0 && target - position > kMarkovBeatTolerance) {
    if (seq.SymbolSequence.size() >= kMarkovMaxSampledSymbols) {
      mayRepeat = false;
      break;
    }
    Subvector(length, seq.SymbolSequence, context);
    const std::size_t before = seq.Objects.size();
    AppendNextSymbol(seq, context, options);
    // AppendNextSymbol returns nothing, so the unchanged number of objects is the only sign that
    // it found no successor.
    if (seq.Objects.size() == before) {
      // The first draw depends on the model alone: every later run finds
      // nothing either.
      if (firstDraw) mayRepeat = false;
      break;
    }
    firstDraw = false;
    CMarkovObject const& appended = mSymbols[seq.SymbolSequence.back()];
    // END leaves the position short of the target, which the length test after the loop then
    // penalises.
    if (appended.Type == TMarkovObjectType_End) break;
    position += MarkovObjectBeatLength(appended);
  }
  // Missing the target either way costs 750 in log weight. Next to a sequence of similar weight
  // that hit it, such a one becomes exp(-750), which is 0 in double; among misses alone,
  // NormalizeLogProbabilities still tells them apart.
  if (std::abs(position - target) > kMarkovBeatTolerance && !seq.Objects.empty()) seq.LogWeight -= 750.0;
  // A factor of 0.5 adds about -0.69 and a factor of 1 adds nothing.
  if (seq.AllElementsAreEqual()) seq.LogWeight += std::log(options.RepetitionFactor);

  // The closing END term, after the sequence's own last symbols, from the
  // longest history down to MinHistoryLength.
  Subvector(length, seq.SymbolSequence, context);
  const std::span<const CMarkovObjectHandle> closing(context);
  // The lower bound stays at 1 or more, so the unsigned loop counter below ends at 0 at the latest
  // and doesn't wrap. With length 3 and MinHistoryLength 2 the histories tried have 3 and then 2
  // symbols.
  const std::uint64_t shortest = std::min(std::max<std::uint64_t>(options.MinHistoryLength, 1), length);
  double endProbability = 0.0;
  bool found = false;
  for (std::uint64_t l = std::min<std::uint64_t>(length, closing.size()); l >= shortest && !found; --l) {
    found = ProbabilityAfter(closing.last(static_cast<std::size_t>(l)), end, endProbability);
  }
  // Without a known END transition the weight is -infinity, which later becomes a weight of 0.
  seq.LogWeight += found ? std::log(endProbability) : -std::numeric_limits<double>::infinity();
  return mayRepeat;
}

bool VariableLengthMarkovModel::GenerateSequenceWithFixedLength(TMarkovSampledSequence& seq,
                                                                TMarkovGenerateOptions const& options) {
  return GenerateSequenceWithFixedLength(mMaxHistoryLength, seq, options);
}

CMarkovObjectHandle VariableLengthMarkovModel::FillGapInSequence(std::span<const CMarkovObjectHandle> sequence) {
  // Copied first because the caller may pass a view of the window itself, which StartSequence
  // overwrites.
  const TMarkovHandles copy(sequence.begin(), sequence.end());
  // Gives the window its full length and, for a history length above 0, makes sure START is in the
  // list before its handle is looked up below.
  StartSequence();
  const auto gapIt = std::find_if(copy.begin(), copy.end(), [&](CMarkovObjectHandle h) {
    CMarkovObject const* symbol = mSymbols.Find(h);
    return symbol != nullptr && symbol->Type == TMarkovObjectType_LengthWithoutChord;
  });
  if (gapIt == copy.end()) return kNoMarkovObject;
  const auto gap = static_cast<long long>(gapIt - copy.begin());
  const auto max = static_cast<long long>(mMaxHistoryLength);
  const CMarkovObjectHandle start = StartHandle();
  const CMarkovObjectHandle end = EndHandle();
  const CMarkovObject unitGap = CMarkovObject::LengthWithoutChord(1.0);

  TMarkovProbabilities scores;
  for (CMarkovObjectHandle candidate = 0; candidate < mSymbols.size(); ++candidate) {
    CMarkovObject const& symbol = mSymbols[candidate];
    if (symbol.Type == TMarkovObjectType_Start || symbol.Type == TMarkovObjectType_End || symbol == unitGap) continue;
    // The sequence with the candidate at the gap, START before it and END
    // after it.
    const auto at = [&](long long k) {
      if (k < 0) return start;
      if (k >= static_cast<long long>(copy.size())) return end;
      return k == gap ? candidate : copy[static_cast<std::size_t>(k)];
    };
    // These handles fill the whole window, pushing out what the previous candidate left there.
    // With a history length of 2 and the gap at index 1, they are START and the symbol at index 0.
    for (long long k = gap - max; k < gap; ++k) QueryAddHandle(at(k));
    double score = 0.0;
    double p = 0.0;
    if (ProbabilityAfter(mHistory, candidate, p)) score += p;
    // Each window here still holds the candidate: in the same example it is the newest symbol when
    // index 2 is scored and the oldest when index 3 is. The scores are added, not multiplied, so
    // one unknown transition doesn't rule a candidate out.
    for (long long k = gap; k < gap + max; ++k) {
      QueryAddHandle(at(k));
      if (ProbabilityAfter(mHistory, at(k + 1), p)) score += p;
    }
    scores.Insert(mSymbols, candidate, score);
  }
  return ChooseFromProbabilities(scores);
}

}  // namespace tessaloom
