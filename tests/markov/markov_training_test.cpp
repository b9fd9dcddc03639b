// Training: the counts under every history, the window, model comparison,
// Clear and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/markov/markov_test_util.h"

namespace tessaloom {
namespace {

using namespace markov_test;

// The counts of each history of the model, keyed by its items' text.
std::vector<std::pair<std::vector<std::string>, std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>>> Map(
    VariableLengthMarkovModel const& model, std::vector<std::string_view> const& items) {
  std::vector<std::pair<std::vector<std::string>, std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>>> map;
  for (CMarkovTransitionMap::Entry const* entry : model.TransitionMap().InKeyOrder(model.Symbols())) {
    std::vector<std::string> history;
    for (const CMarkovObjectHandle h : entry->History) {
      history.emplace_back(items[h]);
    }
    map.emplace_back(history, Entries(entry->Counts));
  }
  return map;
}

TEST(MarkovTrainingTest, CountsEverySuffixOfTheWindow) {
  // a, b with histories of up to two symbols (S START, E END).
  VariableLengthMarkovModel model(2);
  model.StartSequence();
  EXPECT_EQ(model.History(), (TMarkovHandles{0, 0}));
  model.LearnAddSymbol(Symbol("2,C"));
  model.LearnAddSymbol(Symbol("2,G"));
  EXPECT_EQ(model.History(), (TMarkovHandles{1, 2}));
  model.EndSequence();
  // The list in order of first insertion: S, a, b, E.
  const std::vector<std::string_view> items{"S", "a", "b", "E"};
  ASSERT_EQ(model.Symbols().size(), 4u);
  EXPECT_TRUE(model.Symbols()[3] == CMarkovObject::End());
  EXPECT_EQ(model.History(), (TMarkovHandles{3, 3}));
  using Counts = std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>;
  using Row = std::pair<std::vector<std::string>, Counts>;
  // Key order: shorter first; a and b (chords) before S before E.
  const std::vector<Row> expected{
      {{"a"}, {{2, 1}}},      {{"b"}, {{3, 1}}},      {{"S"}, {{1, 1}}},      {{"E"}, {{3, 1}}},
      {{"a", "b"}, {{3, 1}}}, {{"b", "E"}, {{3, 1}}}, {{"S", "a"}, {{2, 1}}}, {{"S", "S"}, {{1, 1}}},
  };
  EXPECT_EQ(Map(model, items), expected);

  // The same sequence again doubles every count and adds no history.
  Train(model, {"2,C;2,G"});
  EXPECT_EQ(model.TransitionMap().size(), 8u);
  for (auto const& entry : model.TransitionMap().Entries()) {
    for (auto const& counted : entry.Counts) EXPECT_EQ(counted.second, 2u);
  }
}

TEST(MarkovTrainingTest, NoHistoryLengthCountsNothing) {
  VariableLengthMarkovModel model(0);
  model.StartSequence();
  EXPECT_TRUE(model.History().empty());
  model.LearnAddSymbol(Symbol("2,C"));
  model.EndSequence();
  EXPECT_TRUE(model.TransitionMap().empty());
  ASSERT_EQ(model.Symbols().size(), 1u);
  EXPECT_TRUE(model.Symbols()[0] == Symbol("2,C"));
  // New models hold at most 64 symbols of history.
  EXPECT_EQ(VariableLengthMarkovModel(1000).MaxHistoryLength(), kMarkovMaxHistoryLength);
}

TEST(MarkovTrainingTest, TransposedChordsAreOneSymbol) {
  // C major on a centre C and D major on a centre D: the same distances.
  const CHarmAnlsChord onC(CChordLite({0, TEnh_n}, CKeyEnh_Undef, CSemitones(0x91)), 0, -1);
  const CHarmAnlsChord onD(CChordLite({2, TEnh_n}, CKeyEnh_Undef, CSemitones(0x91)), 0, -1);
  VariableLengthMarkovModel model(1);
  model.StartSequence();
  model.LearnAddSymbol(CMarkovObject::ChordWithLength({onC, 2.0}));
  model.LearnAddSymbol(CMarkovObject::ChordWithLength({onD, 2.0}));
  model.EndSequence();
  EXPECT_EQ(model.Symbols().size(), 3u);  // START, the chord, END
  // The first one met stays in the list.
  EXPECT_EQ(model.Symbols()[1].Chord.mRootKeyEnh.mKeyNr, 0);
  TMarkovCounts counts;
  model.QueryStartSequence();
  model.QueryAddSymbol(CMarkovObject::ChordWithLength({onD, 2.0}));
  model.TransitionFrequenciesForNextSymbol(counts);
  EXPECT_EQ(Entries(counts), (std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>{{1, 1}, {2, 1}}));
}

TEST(MarkovTrainingTest, SubvectorPadsWithStart) {
  VariableLengthMarkovModel model(3);
  const std::vector<CMarkovObject> abc = Symbols("1,C;1,D;1,E");
  TMarkovHandles handles;
  model.IteratorSequenceForObjects(abc, handles);
  TMarkovHandles result;
  model.Subvector(1, handles, result);
  EXPECT_EQ(result, (TMarkovHandles{2}));
  model.Subvector(3, handles, result);
  EXPECT_EQ(result, handles);
  // Before any START exists the padding is the handle that names nothing,
  // and a window of it matches no history: learning counts nothing.
  model.Subvector(3, std::span(handles).first(1), result);
  EXPECT_EQ(result, (TMarkovHandles{kNoMarkovObject, kNoMarkovObject, 0}));
  model.LearnAddSymbol(abc[0]);
  EXPECT_TRUE(model.TransitionMap().empty());

  model.StartSequence();
  const CMarkovObjectHandle start = Handle(model, "START");
  model.Subvector(3, std::span(handles).first(1), result);
  EXPECT_EQ(result, (TMarkovHandles{start, start, 0}));
  // Padding stops at the longest history a model may hold.
  model.Subvector(~0ull, handles, result);
  EXPECT_EQ(result.size(), kMarkovMaxHistoryLength);
}

TEST(MarkovTrainingTest, ComparisonClearAndCopies) {
  const VariableLengthMarkovModel ab = Trained(2, {"2,C;2,G", "4,Am"});
  const VariableLengthMarkovModel again = Trained(2, {"2,C;2,G", "4,Am"});
  const VariableLengthMarkovModel swapped = Trained(2, {"4,Am", "2,C;2,G"});
  EXPECT_TRUE(ab == again);
  // Same counts, but the symbol lists differ in order.
  EXPECT_TRUE(ab.CompareMaps(swapped));
  EXPECT_FALSE(ab == swapped);
  EXPECT_FALSE(ab == Trained(1, {"2,C;2,G", "4,Am"}));
  EXPECT_FALSE(ab == Trained(2, {"2,C;2,G", "4,Am", "4,Am"}));

  // A copy is complete and independent: its handles name its own list.
  VariableLengthMarkovModel copy = ab;
  EXPECT_TRUE(copy == ab);
  Train(copy, {"1,F"});
  EXPECT_FALSE(copy == ab);
  TMarkovProbabilities next;
  copy.QueryStartSequence();
  copy.ProbabilitiesForNextSymbol(next);
  EXPECT_EQ(next.size(), 3u);  // C, Am, F after START
  EXPECT_EQ(ab.Symbols().size(), 5u);

  VariableLengthMarkovModel cleared = ab;
  cleared.QueryStartSequence();
  cleared.Clear();
  EXPECT_TRUE(cleared == VariableLengthMarkovModel(2));
  EXPECT_TRUE(cleared.QuerySequence().empty());
  EXPECT_EQ(cleared.MaxHistoryLength(), 2u);
}

}  // namespace
}  // namespace tessaloom
