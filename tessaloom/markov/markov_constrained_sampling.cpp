// The constrained generator (a depth-first search with back-off, forbidden
// symbols and a blocklist of dead ends), its evidence weight, and the
// sampling driver over both generators.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tessaloom/markov/variable_length_markov_model.h"
#include "tessaloom/platform/monotonic_clock.h"
#include "tessaloom/platform/system_log.h"

namespace tessaloom {

namespace {

constexpr std::uint64_t kMaxAttempts = 10000000;

// The whole beat after `symbol` (none adds nothing) that starts at `beat`:
// the walk over a given sequence that places its chords.
std::uint64_t WholeBeatAfter(std::uint64_t beat, CMarkovObject const* symbol) {
  return MarkovWholeBeats(static_cast<double>(beat) + (symbol != nullptr ? MarkovObjectBeatLength(*symbol) : 0.0));
}

// One open level of the search: where it stood and, for a gap, what it may
// not draw again.
struct SearchLevel {
  double Position = 0.0;
  TMarkovHandles Context;
  bool Gap = false;
  double Distance = 0.0;
  TMarkovHandleSet Forbidden;
};

enum class SearchStep { kDescend, kSucceeded, kFailed, kAborted };

}  // namespace

void VariableLengthMarkovModel::NextGivenObjectAndDistance(CMarkovObjectHandle& next, double& distance,
                                                           std::span<const CMarkovObjectHandle> given,
                                                           double position) const {
  const std::uint64_t total = MarkovWholeBeats(TMarkovSequenceLengthInBeats(given));
  std::uint64_t beat = 0;
  for (const CMarkovObjectHandle handle : given) {
    CMarkovObject const* symbol = mSymbols.Find(handle);
    if (symbol != nullptr && symbol->Type != TMarkovObjectType_LengthWithoutChord &&
        static_cast<double>(beat) + kMarkovBeatTolerance >= position) {
      if (beat != total) {
        next = handle;
        distance = static_cast<double>(beat) - position;
        return;
      }
      break;
    }
    beat = WholeBeatAfter(beat, symbol);
  }
  // No given chord is left before the end (also when fractional lengths
  // make the walk end elsewhere than the total): END is due at the total.
  next = EndHandle();
  distance = static_cast<double>(total) - position;
}

bool VariableLengthMarkovModel::AppendNextFittingSymbol(TMarkovSampledSequence& seq, double maxLength,
                                                        TMarkovHandleSet const& forbidden,
                                                        TMarkovGenerateOptions const& options,
                                                        TMarkovSamplingInformation& info,
                                                        std::uint64_t historyLength) const {
  std::uint64_t length = historyLength == kMarkovOptionsHistoryLength ? options.HistoryLength : historyLength;
  // Histories longer than the model's match nothing; the back-off from
  // them would only count down.
  length = std::min(length, std::max(mMaxHistoryLength, options.MinHistoryLength));
  TMarkovHandles context;
  TMarkovProbabilities probabilities;
  for (;; --length) {
    Subvector(length, seq.SymbolSequence, context);
    ProbabilitiesForNextSymbol(context, probabilities);
    const double entropy = CalculateEntropy(probabilities);
    const std::size_t n = probabilities.size();
    const double maximum = n > 0 ? std::log(static_cast<double>(n)) : 0.0;
    RemoveItemsFromProbabilities(probabilities, forbidden);
    RemoveNonFittingSymbolsFromProbabilities(probabilities, maxLength);
    // No gap may jump a given chord, and nothing that adds no beats is drawn.
    probabilities.EraseIf([&](TMarkovProbabilities::Entry const& entry) {
      CMarkovObject const& symbol = mSymbols[entry.first];
      const double beats = MarkovObjectBeatLength(symbol);
      return (symbol.Type == TMarkovObjectType_LengthWithoutChord && symbol.Chord.mLength > maxLength) ||
             !(std::isfinite(beats) && beats > 0);
    });
    const std::size_t left = probabilities.size();
    const bool exactFill =
        options.AcceptExactFill && static_cast<double>(GetMaxLengthFromProbabilities(probabilities)) == maxLength;
    const double relativeEntropy = entropy / (maximum + 1e-5);
    bool draw = false;
    if (length <= options.MinHistoryLength) {
      if (left == 0 || (relativeEntropy < options.EntropyThreshold && !options.AcceptLowEntropyAtMinHistory)) {
        return false;
      }
      draw = true;
    } else if (left == 0) {
      if (exactFill) return false;
    } else {
      draw = relativeEntropy >= options.EntropyThreshold || exactFill;
    }
    if (!draw) continue;
    const CMarkovObjectHandle chosen = ChooseFromProbabilities(probabilities);
    if (chosen == kNoMarkovObject) return false;
    seq.AppendObject(DrawnObject(*probabilities.Find(mSymbols, chosen), entropy, n, length, chosen));
    info.CandidateCounts.push_back(static_cast<std::uint32_t>(left));
    return true;
  }
}

bool VariableLengthMarkovModel::RecursiveGenerateSequence(TMarkovSampledSequence& seq,
                                                          TMarkovGenerateOptions const& options,
                                                          TMarkovSamplingInformation& info) const {
  if (EndHandle() == kNoMarkovObject) return false;
  // The levels of the search live on this stack, not on the call stack, so
  // that no given sequence can exhaust the thread's stack.
  std::vector<SearchLevel> levels;
  const auto beats = [&] { return TMarkovSequenceLengthInBeats(seq.SymbolSequence); };
  const auto exitLevel = [&] { info.Depths.push_back(info.Depths.back() - 1); };
  const auto leave = [&](SearchStep step) {
    exitLevel();
    levels.pop_back();
    return step;
  };
  // Draws the next candidate of the gap on top of the stack.
  const auto nextCandidate = [&] {
    SearchLevel& level = levels.back();
    if (seq.SymbolSequence.size() >= kMarkovMaxSampledSymbols) return leave(SearchStep::kAborted);
    if (!AppendNextFittingSymbol(seq, level.Distance, level.Forbidden, options, info, kMarkovOptionsHistoryLength)) {
      info.AddToBlocklist(mSymbols, level.Position, level.Context);
      return leave(SearchStep::kFailed);
    }
    return SearchStep::kDescend;
  };
  // A new level: its result, or kDescend when it appended a symbol and
  // pushed itself.
  const auto enter = [&] {
    info.Depths.push_back(info.Depths.empty() ? 1 : info.Depths.back() + 1);
    const double position = beats();
    info.Positions.push_back(position);
    CMarkovObjectHandle next = kNoMarkovObject;
    double distance = 0.0;
    NextGivenObjectAndDistance(next, distance, options.GivenSequence, position);
    TMarkovHandles context;
    Subvector(options.HistoryLength, seq.SymbolSequence, context);
    if (info.IsBlocklisted(mSymbols, position, context)) {
      exitLevel();
      return SearchStep::kFailed;
    }
    if (distance < -kMarkovBeatTolerance) {
      // The sequence ran past a given chord or the end.
      info.Positions.push_back(beats());
      info.AddToBlocklist(mSymbols, position, context);
      exitLevel();
      return SearchStep::kFailed;
    }
    if (distance > kMarkovBeatTolerance) {
      levels.push_back({position, std::move(context), true, distance, {}});
      return nextCandidate();
    }
    // A given chord, or the end, is due: back off towards
    // EvidenceHistoryLength until it may follow.
    std::uint64_t length = std::min<std::uint64_t>(options.HistoryLength, context.size());
    TMarkovProbabilities probabilities;
    ProbabilitiesForNextSymbol(context, probabilities);
    while (probabilities.Find(mSymbols, next) == nullptr && length > options.EvidenceHistoryLength && length > 1) {
      --length;
      ProbabilitiesForNextSymbol(std::span<const CMarkovObjectHandle>(context).last(length), probabilities);
    }
    double const* probability = probabilities.Find(mSymbols, next);
    if (probability == nullptr) {
      info.AddToBlocklist(mSymbols, position, context);
      exitLevel();
      return SearchStep::kFailed;
    }
    if (mSymbols[next].Type == TMarkovObjectType_End) {
      CalculateEvidenceProbability(seq, options);
      return SearchStep::kSucceeded;
    }
    if (seq.SymbolSequence.size() >= kMarkovMaxSampledSymbols) {
      exitLevel();
      return SearchStep::kAborted;
    }
    seq.AppendObject(DrawnObject(*probability, CalculateEntropy(probabilities), probabilities.size(), length, next));
    info.CandidateCounts.push_back(0);
    levels.push_back({position, std::move(context), false, 0.0, {}});
    return SearchStep::kDescend;
  };

  SearchStep step = enter();
  for (;;) {
    if (step == SearchStep::kDescend) {
      step = enter();
      continue;
    }
    if (step == SearchStep::kAborted) {
      // The symbol cap: every open level takes its symbol back.
      while (!levels.empty()) {
        seq.RemoveLastObject();
        leave(step);
      }
      return false;
    }
    if (levels.empty()) return step == SearchStep::kSucceeded;
    if (step == SearchStep::kSucceeded) {
      leave(step);
      continue;
    }
    // The level above failed: take its symbol back.
    SearchLevel& level = levels.back();
    if (!level.Gap) {
      seq.RemoveLastObject();
      info.Positions.push_back(beats());
      info.AddToBlocklist(mSymbols, level.Position, level.Context);
      step = leave(SearchStep::kFailed);
      continue;
    }
    level.Forbidden.Insert(mSymbols, seq.SymbolSequence.back());
    seq.RemoveLastObject();
    info.Positions.push_back(beats());
    step = nextCandidate();
  }
}

void VariableLengthMarkovModel::CalculateEvidenceProbability(TMarkovSampledSequence& seq,
                                                             TMarkovGenerateOptions const& options) const {
  const auto n = static_cast<long long>(seq.SymbolSequence.size());
  const auto h =
      static_cast<long long>(std::min<std::uint64_t>(options.EvidenceHistoryLength, kMarkovMaxHistoryLength));
  const CMarkovObjectHandle start = StartHandle();
  const CMarkovObjectHandle end = EndHandle();
  const auto sym = [&](long long k) {
    if (k < 0) return start;
    return k >= n ? end : seq.SymbolSequence[static_cast<std::size_t>(k)];
  };

  // The anchors: the start beats of the given chords (with their index in
  // the given sequence) and the total.
  std::vector<std::uint64_t> anchorBeats;
  std::vector<long long> anchorIndices;
  std::uint64_t beat = 0;
  for (std::size_t i = 0; i < options.GivenSequence.size(); ++i) {
    CMarkovObject const* symbol = mSymbols.Find(options.GivenSequence[i]);
    if (symbol != nullptr && symbol->Type != TMarkovObjectType_LengthWithoutChord) {
      anchorBeats.push_back(beat);
      anchorIndices.push_back(static_cast<long long>(i));
    }
    beat = WholeBeatAfter(beat, symbol);
  }
  anchorBeats.push_back(MarkovWholeBeats(TMarkovSequenceLengthInBeats(options.GivenSequence)));

  if (seq.AllElementsAreEqual()) seq.LogWeight += std::log(options.RepetitionFactor);
  TMarkovHandles context;
  beat = 0;
  for (long long i = 0; i <= n; ++i) {
    if (std::find(anchorBeats.begin(), anchorBeats.end(), beat) != anchorBeats.end()) {
      const long long last = sym(i) == end ? i - 1 : i;
      for (long long j = i - h; j <= last; ++j) {
        long long fixed = 0;
        context.clear();
        for (long long k = j; k < j + h; ++k) {
          context.push_back(sym(k));
          if (k < 0 || (k < n && std::find(anchorIndices.begin(), anchorIndices.end(), k) != anchorIndices.end())) {
            ++fixed;
          }
        }
        if (static_cast<std::uint64_t>(fixed) == options.HistoryLength) continue;
        double probability = 0.0;
        bool anySuccessor = false;
        const bool found = ProbabilityAfter(context, sym(j + h), probability, &anySuccessor);
        if (!anySuccessor) platform::LogToSystem("");
        seq.LogWeight += found ? std::log(probability) : -std::numeric_limits<double>::infinity();
      }
    }
    CMarkovObject const* symbol = i < n ? mSymbols.Find(sym(i)) : nullptr;
    if (symbol != nullptr) beat = WholeBeatAfter(beat, symbol);
  }
}

void VariableLengthMarkovModel::SampleSequenceWithLength(TMarkovSampledSequence& best,
                                                         std::vector<TMarkovSampledSequence>& results, bool recursive,
                                                         TMarkovGenerateOptions const& options) {
  if (!options.IsValid(*this)) return;
  best.Objects.clear();
  best.LogProbabilities.clear();
  TMarkovSamplingInformation info;
  TMarkovWeightedSequences weighted;
  std::uint64_t accepted = 0;
  for (std::uint64_t attempt = 0; options.NumberOfSamples > 0 && attempt < kMaxAttempts; ++attempt) {
    TMarkovSampledSequence seq;
    bool mayRepeat = true;
    if (recursive) {
      const double f0 = platform::absTimeToNsFactor();
      const std::uint64_t t0 = platform::MonotonicClockTicks();
      // A failed search leaves its start on the blocklist: every later
      // attempt would fail at once.
      mayRepeat = RecursiveGenerateSequence(seq, options, info);
      const std::uint64_t t1 = platform::MonotonicClockTicks();
      const double f1 = platform::absTimeToNsFactor();
      info.ElapsedSeconds = (static_cast<double>(t1) * f1 - static_cast<double>(t0) * f0) * 1e-9;
      info.Clear(false);
    } else {
      mayRepeat = GenerateSequenceWithFixedLength(options.HistoryLength, seq, options);
    }
    if (mayRepeat && seq.LogWeight > -700.0 && !seq.Objects.empty()) {
      weighted.emplace_back(seq, seq.LogWeight);
      const auto same = std::find_if(results.begin(), results.end(), [&](TMarkovSampledSequence const& r) {
        return r.SymbolSequence == seq.SymbolSequence;
      });
      if (same != results.end()) {
        ++same->Count;
      } else {
        results.push_back(seq);
      }
      ++accepted;
    }
    if (!mayRepeat || accepted >= options.NumberOfSamples) break;
  }
  if (!weighted.empty()) NormalizeLogProbabilities(weighted);
  ChooseFromWeightedSequences(weighted, best);
  std::sort(results.begin(), results.end(), CompareSequencesByWeightAndEntropy(mSymbols));
  const auto same = std::find_if(results.begin(), results.end(), [&](TMarkovSampledSequence const& r) {
    return r.SymbolSequence == best.SymbolSequence;
  });
  if (same != results.end()) best.Count = same->Count;
}

}  // namespace tessaloom
