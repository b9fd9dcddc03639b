// Sampling: the option checks, the weighted draws, the plain fixed-length
// generator with its weights, and gap filling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "tests/markov/markov_test_util.h"

namespace tessaloom {
namespace {

using namespace markov_test;

constexpr std::uint32_t kTop = 0xFFFFFFFFu;

// The draw r for which r / (2^32 - 1) is `u` (rounded down).
std::uint32_t DrawAt(double u) { return static_cast<std::uint32_t>(u * kTop); }

TEST(MarkovSamplingTest, ValidateRepairsHistoryLengths) {
  const VariableLengthMarkovModel model = Trained(3, {"2,C"});
  TMarkovGenerateOptions options;
  options.HistoryLength = 7;
  options.MinHistoryLength = 0;
  options.EvidenceHistoryLength = 5;
  EXPECT_FALSE(options.Validate(model));  // no given sequence
  EXPECT_EQ(options.HistoryLength, 3u);
  EXPECT_EQ(options.MinHistoryLength, 1u);
  EXPECT_EQ(options.EvidenceHistoryLength, 3u);
  options.HistoryLength = 0;
  options.GivenSequence = Handles(model, {"2,C"});
  EXPECT_TRUE(options.Validate(model));
  EXPECT_EQ(options.HistoryLength, 1u);
}

TEST(MarkovSamplingTest, ValidOptions) {
  VariableLengthMarkovModel model = Trained(3, {"2,C"});
  TMarkovHandles given;
  model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(4.0)}, given);
  TMarkovHandles infinite;
  model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(std::numeric_limits<double>::infinity())},
                                   infinite);
  struct Case {
    const char* name;
    std::function<void(TMarkovGenerateOptions&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"as the host sends it", [](TMarkovGenerateOptions&) {}, true},
      {"history above the model's", [](TMarkovGenerateOptions& o) { o.HistoryLength = 4; }, false},
      {"no history", [](TMarkovGenerateOptions& o) { o.HistoryLength = 0; }, false},
      {"minimum 0", [](TMarkovGenerateOptions& o) { o.MinHistoryLength = 0; }, false},
      {"minimum above history", [&](TMarkovGenerateOptions& o) { o.HistoryLength = 2, o.MinHistoryLength = 3; }, false},
      {"evidence 0", [](TMarkovGenerateOptions& o) { o.EvidenceHistoryLength = 0; }, false},
      {"evidence above history", [](TMarkovGenerateOptions& o) { o.HistoryLength = 2, o.EvidenceHistoryLength = 3; },
       false},
      {"only START and END",
       [&](TMarkovGenerateOptions& o) {
         o.GivenSequence = Handles(model, {"START", "END"});
       },
       false},
      {"infinite length", [&](TMarkovGenerateOptions& o) { o.GivenSequence = infinite; }, false},
      {"a handle of nothing", [&](TMarkovGenerateOptions& o) { o.GivenSequence.push_back(99); }, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TMarkovGenerateOptions options = Options(model, given);
    c.change(options);
    EXPECT_EQ(options.IsValid(model), c.valid);
  }
}

TEST(MarkovSamplingTest, WeightedDrawOverTheMapOrder) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,G"});
  const CMarkovObjectHandle a = Handle(model, "2,C");
  const CMarkovObjectHandle b = Handle(model, "2,G");
  TMarkovProbabilities probabilities;
  probabilities.Insert(model.Symbols(), a, 0.25);
  probabilities.Insert(model.Symbols(), b, 0.75);
  struct Case {
    std::uint32_t r;
    CMarkovObjectHandle expected;
  };
  const Case cases[] = {
      {0, a},
      {DrawAt(0.25) - 1, a},
      {DrawAt(0.25) + 1, b},
      {DrawAt(0.9), b},
      // u = 1 passes no entry: the last entry above 0 is drawn.
      {kTop - 1, b},
      {kTop, b},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.r);
    model.SetRandomSource([r = c.r] { return r; });
    EXPECT_EQ(model.ChooseFromProbabilities(probabilities), c.expected);
  }
  // Entries of 0 are never drawn; without a positive entry nothing is.
  TMarkovProbabilities zeroFirst;
  zeroFirst.Insert(model.Symbols(), a, 0.0);
  zeroFirst.Insert(model.Symbols(), b, 1.0);
  TMarkovProbabilities zeroLast;
  zeroLast.Insert(model.Symbols(), a, 1.0);
  zeroLast.Insert(model.Symbols(), b, 0.0);
  for (std::uint32_t r : {0u, kTop}) {
    model.SetRandomSource([r] { return r; });
    EXPECT_EQ(model.ChooseFromProbabilities(zeroFirst), b);
    EXPECT_EQ(model.ChooseFromProbabilities(zeroLast), a);
  }
  TMarkovProbabilities zeros;
  zeros.Insert(model.Symbols(), a, 0.0);
  EXPECT_EQ(model.ChooseFromProbabilities(zeros), kNoMarkovObject);
  EXPECT_EQ(model.ChooseFromProbabilities(TMarkovProbabilities()), kNoMarkovObject);

  // One number of the source per draw: a seeded source repeats its draws.
  model.SetRandomSource(MarkovSeededRandomSource(42));
  std::vector<CMarkovObjectHandle> first;
  for (int i = 0; i < 20; ++i) first.push_back(model.ChooseFromProbabilities(probabilities));
  model.SetRandomSource(MarkovSeededRandomSource(42));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(model.ChooseFromProbabilities(probabilities), first[i]);
  EXPECT_EQ(MarkovSeededRandomSource(42)(), std::mt19937(42)());
}

TEST(MarkovSamplingTest, WeightedSequences) {
  const VariableLengthMarkovModel model = Trained(1, {"2,C"});
  TMarkovSampledSequence one;
  one.LogWeight = -3.0;
  TMarkovSampledSequence two;
  two.LogWeight = -1.0;
  two.Count = 2;
  TMarkovWeightedSequences list{{one, -3.0}, {two, -1.0}};
  model.NormalizeLogProbabilities(list);
  EXPECT_DOUBLE_EQ(list[0].second, std::exp(-2.0));
  EXPECT_DOUBLE_EQ(list[1].second, 1.0);
  EXPECT_DOUBLE_EQ(model.SumProbabilities(list), std::exp(-2.0) + 1.0);
  TMarkovWeightedSequences tiny{{one, -2147483648.0}};
  model.NormalizeLogProbabilities(tiny);
  EXPECT_EQ(tiny[0].second, -2147483648.0);

  VariableLengthMarkovModel drawing = model;
  drawing.SetRandomSource([] { return kTop; });
  TMarkovSampledSequence result;
  result.Count = 7;
  drawing.ChooseFromWeightedSequences({}, result);
  EXPECT_EQ(result.Count, 7);
  drawing.ChooseFromWeightedSequences(list, result);
  EXPECT_EQ(result.Count, 2);
}

TEST(MarkovSamplingTest, SequenceOrders) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,G"});
  TMarkovSampledSequence shorter;
  shorter.AppendObject({0.5, 0.0, 0.0, 1, Handle(model, "2,C")});
  TMarkovSampledSequence longer = shorter;
  longer.AppendObject({0.5, 0.0, 0.0, 1, Handle(model, "2,G")});
  TMarkovSampledSequence twice = shorter;
  twice.Count = 2;
  const CompareSequencesByWeightAndEntropy less(model.Symbols());
  // Equal weights 1.0: fewer objects first; weight 2.0 after both.
  EXPECT_TRUE(less(shorter, longer));
  EXPECT_FALSE(less(longer, shorter));
  EXPECT_TRUE(less(longer, twice));
  EXPECT_FALSE(less(shorter, shorter));
  TMarkovSampledSequence heavier = longer;
  heavier.LogWeight = 1.0;
  EXPECT_TRUE(less(twice, heavier));

  EXPECT_TRUE(TMarkovSampledSequence().AllElementsAreEqual());
  EXPECT_TRUE(shorter.AllElementsAreEqual());
  EXPECT_FALSE(longer.AllElementsAreEqual());
  EXPECT_EQ(longer.LogProbabilities, (std::vector<double>{std::log(0.5), std::log(0.5)}));
  longer.RemoveLastObject();
  EXPECT_EQ(longer.SymbolSequence, shorter.SymbolSequence);
  EXPECT_EQ(longer.LogProbabilities.size(), 1u);
}

TEST(MarkovSamplingTest, NextSymbolNeverEndsEarly) {
  // With END the only successor of [START, C], the context backs off to
  // [C] and END is appended with probability 0.
  VariableLengthMarkovModel model = Trained(2, {"2,C"});
  const TMarkovGenerateOptions options = Options(model, {});
  TMarkovSampledSequence seq;
  model.AppendNextSymbol(seq, Handles(model, {"START", "2,C"}), options);
  ASSERT_EQ(seq.Objects.size(), 1u);
  EXPECT_EQ(seq.SymbolSequence[0], Handle(model, "END"));
  EXPECT_EQ(seq.Objects[0].Probability, 0.0);
  EXPECT_EQ(seq.Objects[0].HistoryLength, 1u);

  // Beside other successors END is never drawn, even by the top draw.
  VariableLengthMarkovModel two = Trained(1, {"2,C;2,G", "2,C"});
  two.SetRandomSource([] { return kTop; });
  TMarkovSampledSequence next;
  two.AppendNextSymbol(next, Handles(two, {"2,C"}), options);
  EXPECT_EQ(next.SymbolSequence, Handles(two, {"2,G"}));
  EXPECT_EQ(next.Objects[0].Probability, 0.5);
  EXPECT_EQ(next.Objects[0].MaxEntropy, std::log(2.0));

  // Nothing after one symbol: nothing is appended. Chords of no length are
  // never drawn.
  VariableLengthMarkovModel empty = Trained(1, {"0,C;-1,D"});
  TMarkovSampledSequence none;
  empty.AppendNextSymbol(none, Handles(empty, {"START"}), options);
  empty.AppendNextSymbol(none, Handles(empty, {"0,C"}), options);
  EXPECT_TRUE(none.Objects.empty());
}

TEST(MarkovSamplingTest, FixedLengthGenerator) {
  struct Case {
    const char* name;
    std::vector<std::string_view> training;
    double target;
    std::size_t symbols;
    double logWeight;
  };
  const Case cases[] = {
      // Only chords of 3 beats: 9 beats for a target of 8, -750.
      {"overshoot", {"3,C;3,C;3,C"}, 8.0, 3, -750.0 + std::log(1.0 / 3.0)},
      {"exact", {"2,C;2,G"}, 4.0, 2, 0.0},
      // Half beats add up exactly.
      {"half beats", {"0.5,C;0.5,C"}, 2.0, 4, std::log(1.0 / 2.0)},
      // END is the only way on after the first chord: it ends the run, and
      // nothing follows END.
      {"END appended", {"3,C"}, 4.0, 2, -std::numeric_limits<double>::infinity()},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    VariableLengthMarkovModel model = Trained(1, c.training);
    TMarkovHandles given;
    model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(c.target)}, given);
    TMarkovSampledSequence seq;
    EXPECT_TRUE(model.GenerateSequenceWithFixedLength(seq, Options(model, given)));
    EXPECT_EQ(seq.SymbolSequence.size(), c.symbols);
    if (std::isinf(c.logWeight)) {
      EXPECT_EQ(seq.LogWeight, c.logWeight);
    } else {
      EXPECT_NEAR(seq.LogWeight, c.logWeight, 1e-9);
    }
  }
  // A model without END samples nothing; nor does one whose first draw
  // finds nothing, and then no run can succeed.
  VariableLengthMarkovModel noEnd(1);
  noEnd.StartSequence();
  noEnd.LearnAddSymbol(Symbol("2,C"));
  TMarkovHandles given;
  noEnd.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(4.0)}, given);
  TMarkovSampledSequence seq;
  EXPECT_FALSE(noEnd.GenerateSequenceWithFixedLength(seq, Options(noEnd, given)));
  EXPECT_TRUE(seq.Objects.empty());
  VariableLengthMarkovModel zero = Trained(1, {"0,C"});
  given.clear();
  zero.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(4.0)}, given);
  EXPECT_FALSE(zero.GenerateSequenceWithFixedLength(seq, Options(zero, given)));
  EXPECT_TRUE(seq.Objects.empty());
  // The repetition factor weighs a sequence of one symbol repeated.
  VariableLengthMarkovModel repeated = Trained(1, {"2,C;2,C"});
  given.clear();
  repeated.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(4.0)}, given);
  TMarkovGenerateOptions options = Options(repeated, given);
  options.RepetitionFactor = 0.5;
  TMarkovSampledSequence twice;
  repeated.GenerateSequenceWithFixedLength(twice, options);
  EXPECT_NEAR(twice.LogWeight, std::log(0.5) + std::log(0.5), 1e-12);
}

TEST(MarkovSamplingTest, FixedLengthStopsAtTheSymbolCap) {
  VariableLengthMarkovModel model = Trained(1, {"1,C;1,C"});
  TMarkovHandles given;
  model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(5000.0)}, given);
  TMarkovSampledSequence seq;
  EXPECT_FALSE(model.GenerateSequenceWithFixedLength(seq, Options(model, given)));
  EXPECT_EQ(seq.SymbolSequence.size(), kMarkovMaxSampledSymbols);
  EXPECT_LT(seq.LogWeight, -700.0);
}

TEST(MarkovSamplingTest, GapFilling) {
  // After C come D and E, each once; D goes on to G, E to A.
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,D;2,G", "2,C;2,E;2,A"});
  TMarkovHandles gap;
  model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(2.0)}, gap);
  const CMarkovObjectHandle g = gap[0];
  struct Case {
    const char* name;
    TMarkovHandles sequence;
    std::uint32_t r;
    const char* expected;
  };
  const Case cases[] = {
      // D scores 1/2 + P(G | D) = 1.5, E 1/2: the candidate stands at the gap
      // while what follows is read.
      {"between C and G", {Handle(model, "2,C"), g, Handle(model, "2,G")}, DrawAt(0.7), "2,D"},
      {"between C and G, top draw", {Handle(model, "2,C"), g, Handle(model, "2,G")}, kTop, "2,E"},
      // START stands before the sequence: only C follows it.
      {"at the start", {g, Handle(model, "2,D")}, kTop, "2,C"},
      // END stands after it, and END itself is no candidate: G and A end
      // sequences (1 each), D and E score 1/2.
      {"at the end", {Handle(model, "2,C"), g}, 0, "2,D"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    model.SetRandomSource([r = c.r] { return r; });
    EXPECT_EQ(model.FillGapInSequence(c.sequence), Handle(model, c.expected));
  }
  // No gap: no symbol.
  EXPECT_EQ(model.FillGapInSequence(Handles(model, {"2,C", "2,D"})), kNoMarkovObject);
  EXPECT_EQ(model.FillGapInSequence(TMarkovHandles{}), kNoMarkovObject);
  // Nothing fits: no symbol.
  EXPECT_EQ(model.FillGapInSequence(TMarkovHandles{Handle(model, "2,G"), g, Handle(model, "2,C")}), kNoMarkovObject);
}

}  // namespace
}  // namespace tessaloom
