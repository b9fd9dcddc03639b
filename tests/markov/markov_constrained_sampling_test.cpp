// The constrained sampler: given chords and gaps, the dead-end list, the
// evidence weight and the sampling driver over both generators.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

#include "tests/markov/markov_test_util.h"

namespace tessaloom {
namespace {

using namespace markov_test;

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// The given sequence of a chord text (U items are gaps), its symbols added
// to the model.
TMarkovHandles Given(VariableLengthMarkovModel& model, std::string_view text) {
  TMarkovHandles given;
  model.IteratorSequenceForObjects(Symbols(text), given);
  return given;
}

struct Sampled {
  TMarkovSampledSequence best;
  std::vector<TMarkovSampledSequence> results;
};

Sampled Sample(VariableLengthMarkovModel& model, TMarkovGenerateOptions const& options, bool recursive = true) {
  Sampled sampled;
  model.SampleSequenceWithLength(sampled.best, sampled.results, recursive, options);
  return sampled;
}

TEST(MarkovConstrainedTest, GapFilledWithWhatTheModelKnows) {
  // One symbol of history, C then G of 2 beats each: a 4-beat gap becomes
  // C, G, by either generator.
  for (bool recursive : {true, false}) {
    SCOPED_TRACE(recursive ? "recursive" : "plain");
    VariableLengthMarkovModel model = Trained(1, {"2,C;2,G"});
    const Sampled sampled = Sample(model, Options(model, Given(model, "4,U")), recursive);
    EXPECT_EQ(sampled.best.SymbolSequence, Handles(model, {"2,C", "2,G"}));
    EXPECT_EQ(sampled.best.LogWeight, 0.0);
    EXPECT_EQ(sampled.best.Count, 1);
    ASSERT_EQ(sampled.results.size(), 1u);
    // One successor each: entropy 0 of maximum 0, normalised to 0.
    for (TMarkovSampledObject const& object : sampled.best.Objects) {
      EXPECT_EQ(object.Probability, 1.0);
      EXPECT_EQ(object.NormalizedEntropy, 0.0);
      EXPECT_EQ(object.MaxEntropy, 0.0);
      EXPECT_EQ(object.HistoryLength, 1u);
    }
  }
}

TEST(MarkovConstrainedTest, GivenChordsStayAtTheirBeats) {
  VariableLengthMarkovModel model = Trained(2, {"2,C;2,F;2,G;2,C", "2,C;2,Am;2,F;2,G;2,C", "2,Dm;2,G;4,C"});
  // A gap of 4 beats, G at beat 4, a gap of 2.
  const TMarkovHandles given = Given(model, "4,U;2,G;2,U");
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    model.SetRandomSource(MarkovSeededRandomSource(seed));
    const Sampled sampled = Sample(model, Options(model, given, 3));
    ASSERT_FALSE(sampled.best.Objects.empty());
    double beat = 0.0;
    bool sawG = false;
    for (const CMarkovObjectHandle h : sampled.best.SymbolSequence) {
      if (beat == 4.0) {
        EXPECT_EQ(h, Handle(model, "2,G"));
        sawG = true;
      }
      beat += model.Symbols()[h].Chord.mLength;
    }
    EXPECT_TRUE(sawG);
    EXPECT_EQ(beat, 8.0);
  }
}

TEST(MarkovConstrainedTest, ImpossibleRequestsProduceNothing) {
  struct Case {
    const char* name;
    std::vector<std::string_view> training;
    const char* given;
    // The plain generator sees only the length; it fails at its first
    // draw here, and then stops.
    bool plainToo;
  };
  const Case cases[] = {
      // After a 3-beat chord the 1 beat left admits nothing.
      {"3-beat chord, 4-beat gap", {"3,C"}, "4,U", false},
      // G never follows anything of 2 beats.
      {"given chord never follows", {"2,C;2,D"}, "2,U;2,G", false},
      // A gap the model knows is longer than the distance to the given chord.
      {"no gap jumps a given chord", {"4,U;2,C"}, "2,U;2,C", false},
      // No chord adds beats.
      {"lengths of 0", {"0,C;-2,D"}, "2,U", true},
  };
  for (Case const& c : cases) {
    for (bool recursive : {true, false}) {
      if (!recursive && !c.plainToo) continue;
      SCOPED_TRACE(std::string(c.name) + (recursive ? " recursive" : " plain"));
      VariableLengthMarkovModel model = Trained(1, c.training);
      const Sampled sampled = Sample(model, Options(model, Given(model, c.given), 5), recursive);
      EXPECT_TRUE(sampled.best.Objects.empty());
      EXPECT_TRUE(sampled.results.empty());
    }
  }
  // A model without END samples nothing.
  VariableLengthMarkovModel noEnd(1);
  noEnd.StartSequence();
  noEnd.LearnAddSymbol(Symbol("2,C"));
  noEnd.LearnAddSymbol(Symbol("2,C"));
  for (bool recursive : {true, false}) {
    EXPECT_TRUE(Sample(noEnd, Options(noEnd, Given(noEnd, "4,U")), recursive).results.empty());
  }
}

TEST(MarkovConstrainedTest, DeadEndsAreRemembered) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,D"});
  const TMarkovGenerateOptions options = Options(model, Given(model, "2,U;2,G"));
  TMarkovSamplingInformation info;
  TMarkovSampledSequence seq;
  EXPECT_FALSE(model.RecursiveGenerateSequence(seq, options, info));
  EXPECT_TRUE(seq.Objects.empty());
  // G is due at beat 2 after C and never follows it: (2, [C]) is a dead
  // end, and so is the start once C was forbidden there.
  ASSERT_EQ(info.Blocklist.size(), 2u);
  EXPECT_EQ(info.Blocklist.Entries()[0].Position, 0.0);
  EXPECT_EQ(info.Blocklist.Entries()[0].Context, Handles(model, {"START"}));
  EXPECT_EQ(info.Blocklist.Entries()[1].Position, 2.0);
  EXPECT_EQ(info.Blocklist.Entries()[1].Context, Handles(model, {"2,C"}));
  EXPECT_EQ(info.Depths, (std::vector<std::int32_t>{1, 2, 1, 0}));
  EXPECT_EQ(info.Positions, (std::vector<double>{0.0, 2.0, 0.0}));
  EXPECT_EQ(info.CandidateCounts, (std::vector<std::uint32_t>{1}));
  // A second search stops at once on the blocked start.
  EXPECT_FALSE(model.RecursiveGenerateSequence(seq, options, info));
  EXPECT_EQ(info.BlocklistHits, 1u);
}

TEST(MarkovConstrainedTest, BlocklistKeepsTheShortestContext) {
  VariableLengthMarkovModel model = Trained(3, {"1,C;1,D;1,E;1,F"});
  CMarkovObjects const& symbols = model.Symbols();
  const TMarkovHandles xab = Handles(model, {"1,C", "1,D", "1,E"});
  const TMarkovHandles ab = Handles(model, {"1,D", "1,E"});
  const TMarkovHandles cab = Handles(model, {"1,F", "1,D", "1,E"});
  for (bool shorterFirst : {false, true}) {
    SCOPED_TRACE(shorterFirst);
    TMarkovSamplingInformation info;
    info.AddToBlocklist(symbols, 4.0, shorterFirst ? ab : xab);
    info.AddToBlocklist(symbols, 4.0, shorterFirst ? xab : ab);
    ASSERT_EQ(info.Blocklist.size(), 1u);
    EXPECT_EQ(info.Blocklist.Entries()[0].Context, ab);
    // Every context that ends with it is blocked, at that position only.
    EXPECT_TRUE(info.IsBlocklisted(symbols, 4.0, cab));
    EXPECT_EQ(info.BlocklistHits, 1u);
    EXPECT_FALSE(info.IsBlocklisted(symbols, 3.0, cab));
    EXPECT_FALSE(info.IsBlocklisted(symbols, 4.0, Handles(model, {"1,E"})));
    EXPECT_FALSE(info.IsBlocklisted(symbols, 4.0, Handles(model, {"1,C", "1,E"})));
    EXPECT_EQ(info.BlocklistHits, 1u);
    info.Clear(false);
    EXPECT_EQ(info.Blocklist.size(), 1u);
    info.Clear(true);
    EXPECT_TRUE(info.Blocklist.empty());
    EXPECT_EQ(info.BlocklistHits, 0u);
  }
  // Two gaps of other lengths are two dead ends.
  TMarkovHandles gaps;
  model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(1.0), CMarkovObject::LengthWithoutChord(2.0)},
                                   gaps);
  TMarkovSamplingInformation info;
  info.AddToBlocklist(model.Symbols(), 0.0, TMarkovHandles{gaps[0]});
  info.AddToBlocklist(model.Symbols(), 0.0, TMarkovHandles{gaps[1]});
  EXPECT_EQ(info.Blocklist.size(), 2u);
}

TEST(MarkovConstrainedTest, NextGivenChordAndItsDistance) {
  VariableLengthMarkovModel model = Trained(1, {"2,G"});
  const TMarkovHandles given = Given(model, "2,U;2,G;4,U");
  struct Case {
    double position;
    const char* next;
    double distance;
  };
  const Case cases[] = {{0.0, "2,G", 2.0}, {2.0, "2,G", 0.0}, {3.0, "END", 5.0}, {8.0, "END", 0.0}, {9.0, "END", -1.0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.position);
    CMarkovObjectHandle next = kNoMarkovObject;
    double distance = 0.0;
    model.NextGivenObjectAndDistance(next, distance, given, c.position);
    EXPECT_EQ(next, Handle(model, c.next));
    EXPECT_EQ(distance, c.distance);
  }
  CMarkovObjectHandle next = kNoMarkovObject;
  double distance = 1.0;
  model.NextGivenObjectAndDistance(next, distance, {}, 2.0);
  EXPECT_EQ(next, Handle(model, "END"));
  EXPECT_EQ(distance, -2.0);
}

TEST(MarkovConstrainedTest, EvidenceOfTheDrawnSymbols) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,G", "2,C;2,C"});
  TMarkovGenerateOptions options = Options(model, Given(model, "4,U"));
  struct Case {
    std::vector<std::string_view> items;
    double logWeight;
  };
  const Case cases[] = {
      // Only the end is an anchor: P(END | G) = 1, P(END | C) = 1/3.
      {{"2,C", "2,G"}, 0.0},
      {{"2,G", "2,C"}, std::log(1.0 / 3.0)},
      // Nothing ever followed D: minus infinity.
      {{"2,C", "2,D"}, kMinusInfinity},
  };
  model.IteratorSequenceForObjects(Symbols("2,D"), options.GivenSequence);
  options.GivenSequence.pop_back();
  for (Case const& c : cases) {
    TMarkovSampledSequence seq;
    for (const CMarkovObjectHandle h : Handles(model, c.items)) seq.AppendObject({1.0, 0.0, 0.0, 1, h});
    model.CalculateEvidenceProbability(seq, options);
    EXPECT_EQ(seq.LogWeight, c.logWeight);
  }
  // A repeated symbol is weighed by the repetition factor.
  options.RepetitionFactor = 0.25;
  TMarkovSampledSequence twice;
  for (const CMarkovObjectHandle h : Handles(model, {"2,C", "2,C"})) twice.AppendObject({1.0, 0.0, 0.0, 1, h});
  model.CalculateEvidenceProbability(twice, options);
  EXPECT_NEAR(twice.LogWeight, std::log(0.25) + std::log(1.0 / 3.0), 1e-12);
}

TEST(MarkovConstrainedTest, DriverCountsRepeatedSequences) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,G"});
  const TMarkovGenerateOptions options = Options(model, Given(model, "4,U"), 3);
  TMarkovSampledSequence best;
  std::vector<TMarkovSampledSequence> results;
  model.SampleSequenceWithLength(best, results, true, options);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Count, 3);
  EXPECT_EQ(best.Count, 3);
  // Counts accumulate over calls that pass the same results.
  model.SampleSequenceWithLength(best, results, true, options);
  EXPECT_EQ(results[0].Count, 6);
  EXPECT_EQ(best.Count, 6);

  // No samples asked: best loses its objects; its count comes from results.
  TMarkovGenerateOptions none = options;
  none.NumberOfSamples = 0;
  best.Count = 1;
  best.LogWeight = 2.0;
  model.SampleSequenceWithLength(best, results, true, none);
  EXPECT_TRUE(best.Objects.empty());
  EXPECT_TRUE(best.LogProbabilities.empty());
  EXPECT_EQ(best.Count, 6);
  EXPECT_EQ(best.LogWeight, 2.0);
  EXPECT_EQ(results[0].Count, 6);

  // Options that are not valid change nothing.
  TMarkovGenerateOptions invalid = options;
  invalid.HistoryLength = 5;
  TMarkovSampledSequence untouched = results[0];
  model.SampleSequenceWithLength(untouched, results, true, invalid);
  EXPECT_EQ(untouched.Objects.size(), 2u);
  EXPECT_EQ(results[0].Count, 6);
}

TEST(MarkovConstrainedTest, SymbolCapEndsTheSearch) {
  // C of 1 beat follows itself: a gap of 4096 beats takes 4096 symbols, the
  // most a sequence holds; one beat more fails without exhausting the stack.
  VariableLengthMarkovModel model = Trained(1, {"1,C;1,C"});
  const Sampled full = Sample(model, Options(model, Given(model, "4096,U")));
  EXPECT_EQ(full.best.SymbolSequence.size(), kMarkovMaxSampledSymbols);
  TMarkovSamplingInformation info;
  TMarkovSampledSequence seq;
  EXPECT_FALSE(model.RecursiveGenerateSequence(seq, Options(model, Given(model, "4097,U")), info));
  EXPECT_TRUE(seq.Objects.empty());
  EXPECT_TRUE(Sample(model, Options(model, Given(model, "4097,U"))).results.empty());
  EXPECT_TRUE(Sample(model, Options(model, Given(model, "100000,U")), false).results.empty());
}

TEST(MarkovConstrainedTest, PrintWritesTheDepthTrace) {
  TMarkovSamplingInformation info;
  info.Depths = {1, 2, 1, 0};
  info.Positions = {0.0, 2.5, 1.0 / 3.0};
  std::ostringstream os;
  os.precision(10);
  info.Print(os);
  EXPECT_EQ(os.str(), "\t  1          0\n\t\t  2          2.5\n\t  1          0.333\n  0          \n############\n");
  EXPECT_EQ(os.precision(), 10);

  // The driver leaves standard output's format alone.
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,G"});
  const std::streamsize precision = std::cout.precision();
  Sample(model, Options(model, Given(model, "4,U")));
  EXPECT_EQ(std::cout.precision(), precision);
}

TEST(MarkovConstrainedTest, FittingSymbolBacksOffAndRespectsTheForbidden) {
  VariableLengthMarkovModel model = Trained(2, {"2,C;2,G;2,C", "2,C;2,F;2,C", "2,D;2,G;4,C"});
  const TMarkovGenerateOptions options = Options(model, Given(model, "8,U"));
  TMarkovSamplingInformation info;
  TMarkovSampledSequence seq;
  seq.AppendObject({1.0, 0.0, 0.0, 2, Handle(model, "2,C")});
  // After [START, C] come G and F; G forbidden leaves F.
  TMarkovHandleSet forbidden;
  forbidden.Insert(model.Symbols(), Handle(model, "2,G"));
  ASSERT_TRUE(model.AppendNextFittingSymbol(seq, 6.0, forbidden, options, info, kMarkovOptionsHistoryLength));
  EXPECT_EQ(seq.SymbolSequence.back(), Handle(model, "2,F"));
  EXPECT_EQ(seq.Objects.back().HistoryLength, 2u);
  EXPECT_EQ(seq.Objects.back().MaxEntropy, std::log(2.0));
  EXPECT_EQ(info.CandidateCounts, (std::vector<std::uint32_t>{1}));
  // After [C, F] only C of 2 beats: with 1 beat left nothing fits at any
  // length.
  EXPECT_FALSE(model.AppendNextFittingSymbol(seq, 1.0, {}, options, info, kMarkovOptionsHistoryLength));
  // D is followed by G alone (entropy 0): a threshold backs off to one
  // symbol, where low entropy is accepted only when the options say so;
  // a G that fills the gap exactly is drawn at once.
  TMarkovGenerateOptions strict = options;
  strict.EntropyThreshold = 0.5;
  TMarkovSampledSequence afterD;
  afterD.AppendObject({1.0, 0.0, 0.0, 2, Handle(model, "2,D")});
  ASSERT_TRUE(model.AppendNextFittingSymbol(afterD, 8.0, {}, strict, info, kMarkovOptionsHistoryLength));
  EXPECT_EQ(afterD.SymbolSequence.back(), Handle(model, "2,G"));
  EXPECT_EQ(afterD.Objects.back().HistoryLength, 1u);
  afterD.RemoveLastObject();
  ASSERT_TRUE(model.AppendNextFittingSymbol(afterD, 2.0, {}, strict, info, kMarkovOptionsHistoryLength));
  EXPECT_EQ(afterD.Objects.back().HistoryLength, 2u);
  afterD.RemoveLastObject();
  strict.AcceptLowEntropyAtMinHistory = false;
  EXPECT_FALSE(model.AppendNextFittingSymbol(afterD, 8.0, {}, strict, info, kMarkovOptionsHistoryLength));
}

}  // namespace
}  // namespace tessaloom
