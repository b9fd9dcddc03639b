// Queries: the walk through a model, counts and probabilities after a
// history, the entropies, and the removal helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/markov/markov_test_util.h"

namespace tessaloom {
namespace {

using namespace markov_test;
using Probabilities = std::vector<std::pair<CMarkovObjectHandle, double>>;

// Follows the learned sequence step by step, then takes the steps back, to show that adding and
// undoing move the window used for the lookup.
TEST(MarkovQueryTest, WalkThroughALearnedSequence) {
  VariableLengthMarkovModel model = Trained(2, {"2,C;2,G"});
  TMarkovProbabilities next;
  model.QueryStartSequence();
  // The start fills the window with START up to the maximum history of 2, so the sequence already
  // has two symbols before anything is added.
  EXPECT_EQ(model.QuerySequence().size(), 2u);
  model.ProbabilitiesForNextSymbol(next);
  EXPECT_EQ(Entries(next), Expected<double>(model, {{"2,C", 1.0}}));
  model.QueryAddSymbol(Symbol("2,C"));
  model.ProbabilitiesForNextSymbol(next);
  EXPECT_EQ(Entries(next), Expected<double>(model, {{"2,G", 1.0}}));
  model.QueryAddSymbol(Symbol("2,G"));
  model.ProbabilitiesForNextSymbol(next);
  EXPECT_EQ(Entries(next), Expected<double>(model, {{"END", 1.0}}));
  EXPECT_TRUE(model.QueryRemoveLastItem());
  model.ProbabilitiesForNextSymbol(next);
  // After the undo the window ends on C again, so G is expected as it was before.
  EXPECT_EQ(Entries(next), Expected<double>(model, {{"2,G", 1.0}}));
  EXPECT_TRUE(model.QueryRemoveLastItem());
  // Nothing added any more: the undo is refused and changes nothing.
  const TMarkovHandles window = model.History();
  // The two START symbols are not added items and cannot be taken back.
  EXPECT_FALSE(model.QueryRemoveLastItem());
  EXPECT_EQ(model.History(), window);
  EXPECT_EQ(model.QuerySequence().size(), 2u);
  // A symbol never learned joins the list; nothing follows it.
  model.QueryAddSymbol(Symbol("3,F"));
  // START, C, G and END make four symbols, and F becomes the fifth. A query can therefore make the
  // symbol list grow.
  EXPECT_EQ(model.Symbols().size(), 5u);
  model.ProbabilitiesForNextSymbol(next);
  EXPECT_TRUE(next.empty());
}

TEST(MarkovQueryTest, HistoryLengthsAreClamped) {
  VariableLengthMarkovModel model = Trained(3, {"1,C;1,D;1,E;1,C;1,F"});
  model.QueryStartSequence();
  for (auto const& symbol : Symbols("1,D;1,E;1,C")) model.QueryAddSymbol(symbol);
  TMarkovProbabilities next;
  // Three symbols [D, E, C]: F only; one symbol [C]: D and F.
  for (std::uint64_t length : {3u, 5u}) {
    model.ProbabilitiesForNextSymbol(length, next);
    EXPECT_EQ(Entries(next), Expected<double>(model, {{"1,F", 1.0}})) << length;
  }
  // A request for 0 is raised to 1. C was followed once by D and once by F, which gives 0.5 each.
  for (std::uint64_t length : {0u, 1u}) {
    model.ProbabilitiesForNextSymbol(length, next);
    EXPECT_EQ(Entries(next), Expected<double>(model, {{"1,D", 0.5}, {"1,F", 0.5}})) << length;
  }
  TMarkovCounts counts;
  model.TransitionFrequenciesForNextSymbol(2, counts);
  EXPECT_EQ(Entries(counts), Expected<std::uint64_t>(model, {{"1,F", 1}}));
  std::uint64_t length = 9;
  // The length is corrected in place, so the caller's variable changes from 9 to 3.
  model.ValidateHistoryLength(length);
  EXPECT_EQ(length, 3u);
  TMarkovHandles key;
  // The part taken is the newest end of the window: of [D, E, C] it is C.
  model.HistorySubvector(0, key);
  EXPECT_EQ(key, Handles(model, {"1,C"}));

  // An unknown history finds nothing, also when a shorter part is known.
  model.ProbabilitiesForNextSymbol(Handles(model, {"1,F", "1,E", "1,C"}), next);
  EXPECT_TRUE(next.empty());
  model.ProbabilitiesForNextSymbol(TMarkovHandles{kNoMarkovObject}, next);
  EXPECT_TRUE(next.empty());
}

TEST(MarkovQueryTest, StartSuccessorsStayInTheTotal) {
  VariableLengthMarkovModel model(1);
  // A START inside the sequence makes C followed once by START and once by END. START is left out
  // of the result but stays in the total of 2, so END gets 0.5 and the probabilities do not add up
  // to 1.
  model.StartSequence();
  model.LearnAddSymbol(Symbol("2,C"));
  model.LearnAddSymbol(CMarkovObject::Start());
  model.LearnAddSymbol(Symbol("2,C"));
  model.EndSequence();
  TMarkovProbabilities next;
  model.ProbabilitiesForNextSymbol(Handles(model, {"2,C"}), next);
  EXPECT_EQ(Entries(next), Expected<double>(model, {{"END", 0.5}}));
}

TEST(MarkovQueryTest, Entropies) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;2,G", "2,C;2,D"});
  const CMarkovObjectHandle x = Handle(model, "2,C");
  const CMarkovObjectHandle y = Handle(model, "2,G");
  struct Case {
    Probabilities values;
    double entropy;
  };
  // The entropy uses the natural logarithm and first scales the values to a sum of 1. So 0.2 and
  // 0.2 count as one half each and give log 2, and a lone 0.7 counts as 1 and gives 0. A
  // probability of 0 adds nothing, where 0 times log 0 would give NaN.
  const Case cases[] = {
      {{}, 0.0},
      {{{x, 1.0}}, 0.0},
      {{{x, 0.5}, {y, 0.5}}, std::log(2.0)},
      {{{x, 0.2}, {y, 0.2}}, std::log(2.0)},
      {{{x, 0.0}, {y, 0.7}}, 0.0},
  };
  for (Case const& c : cases) {
    TMarkovProbabilities probabilities;
    for (auto const& [h, p] : c.values) probabilities.Insert(model.Symbols(), h, p);
    EXPECT_NEAR(model.CalculateEntropy(probabilities), c.entropy, 1e-12);
  }

  TMarkovEntropyList list;
  model.CalculateAllEntropies(list);
  // The list has one element for each history stored in the map.
  ASSERT_EQ(list.size(), model.TransitionMap().size());
  for (auto const& [entropies, history] : list) {
    // Two successors after C; one after every other history.
    const bool afterC = history == TMarkovHandles{x};
    EXPECT_NEAR(entropies.first, afterC ? std::log(2.0) : 0.0, 1e-12);
    EXPECT_NEAR(entropies.second, afterC ? std::log(2.0) : 0.0, 1e-12);
  }
}

TEST(MarkovQueryTest, RemovingAndMeasuringEntries) {
  VariableLengthMarkovModel model = Trained(1, {"2,C;3,G;8,U;2.5,D;1,F"});
  TMarkovProbabilities probabilities;
  for (std::string_view item : {"2,C", "3,G", "8,U", "END", "2.5,D", "1,F"}) {
    probabilities.Insert(model.Symbols(), Handle(model, item), 0.1);
  }
  // Works on a copy, because the full set of six entries is needed again below.
  TMarkovProbabilities fitting = probabilities;
  model.RemoveNonFittingSymbolsFromProbabilities(fitting, 2.0);
  // The chord of 2 beats and the gap of 8 stay; the longer chords and END go.
  EXPECT_EQ(Entries(fitting), Expected<double>(model, {{"2,C", 0.1}, {"1,F", 0.1}, {"8,U", 0.1}}));
  // Gaps count towards the maximum, so the gap of 8 beats wins over the chords.
  EXPECT_EQ(model.GetMaxLengthFromProbabilities(fitting), 8u);

  TMarkovProbabilities chords;
  chords.Insert(model.Symbols(), Handle(model, "2.5,D"), 0.5);
  chords.Insert(model.Symbols(), Handle(model, "1,F"), 0.5);
  // The result is a whole number, and the longest chord of 2.5 beats comes back as 2.
  EXPECT_EQ(model.GetMaxLengthFromProbabilities(chords), 2u);
  EXPECT_EQ(model.GetMaxLengthFromProbabilities(TMarkovProbabilities()), 0u);
  EXPECT_DOUBLE_EQ(model.SumProbabilities(chords), 1.0);

  TMarkovHandleSet items;
  items.Insert(model.Symbols(), Handle(model, "3,G"));
  // Any gap stands for every gap.
  items.Insert(model.Symbols(), model.Symbols().getIteratorToObject(CMarkovObject::LengthWithoutChord(8.0)));
  model.RemoveItemsFromProbabilities(probabilities, items);
  // Of the six entries G and the gap are removed, which leaves four.
  EXPECT_EQ(probabilities.size(), 4u);
  EXPECT_EQ(probabilities.Find(model.Symbols(), Handle(model, "8,U")), nullptr);
}

}  // namespace
}  // namespace tessaloom
