// Symbols, their equality and order, the symbol list, the chord text and the
// conversion of chords to symbols.
#include "tessaloom/markov/markov_object.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/markov/markov_chord_text.h"
#include "tessaloom/markov/markov_objects.h"
#include "tessaloom/markov/markov_sampled_sequence.h"
#include "tessaloom/markov/markov_sampling_information.h"
#include "tests/markov/markov_test_util.h"

namespace tessaloom {
namespace {

using namespace markov_test;

// Builds a chord with an undefined bass key and takes both distances as given, so a test can
// combine a root with a distance that the text parser would not produce. The mask counts semitones
// from the root: 0x91 has bits 0, 4 and 7, a major triad.
CHarmAnlsChordWithLength ChordOn(CKeyEnh root, std::uint64_t mask, int rootDist, int bassDist, double length) {
  return {CHarmAnlsChord(CChordLite(root, CKeyEnh_Undef, CSemitones(mask)), rootDist, bassDist), length};
}

TEST(MarkovObjectTest, SymbolsTheSystemMakes) {
  struct Case {
    const char* name;
    CMarkovObject symbol;
    int type;
    int index;
    double length;
  };
  // Index is -1 except for the bare index, and the length is 1.0 unless the symbol is given one. A
  // bare index carries -DBL_MAX, the mark of an undefined length. The default symbol has Type 1,
  // the chord type, although its chord is undefined.
  const Case cases[] = {
      {"default", CMarkovObject(), 1, -1, 1.0},
      {"START", CMarkovObject::Start(), 4, -1, 1.0},
      {"END", CMarkovObject::End(), 5, -1, 1.0},
      {"gap", CMarkovObject::LengthWithoutChord(2.5), 6, -1, 2.5},
      {"bare index", CMarkovObject::BareIndex(3), 7, 3, -DBL_MAX},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.symbol.Type, c.type);
    EXPECT_EQ(c.symbol.Index, c.index);
    EXPECT_EQ(c.symbol.Chord.mLength, c.length);
    // None of these ways to make a symbol sets a key, so both keep their starting values.
    EXPECT_EQ(c.symbol.DoubleKey, -DBL_MAX);
    EXPECT_EQ(c.symbol.IntKey, 1);
    // The undefined chord.
    EXPECT_TRUE(static_cast<CHarmAnlsChord const&>(c.symbol.Chord) == CHarmAnlsChord_Undef);
    EXPECT_EQ(c.symbol.Chord.mReservedFlag, 0);
  }
  // Bits 0, 4, 7 and 10 of 0x491 make a dominant seventh. The bass distance -1 goes with the
  // undefined bass.
  const CHarmAnlsChordWithLength g7 = ChordOn({7, TEnh_n}, 0x491, 7, -1, 2.0);
  const CMarkovObject chord = CMarkovObject::ChordWithLength(g7);
  EXPECT_EQ(chord.Type, 1);
  EXPECT_EQ(chord.Index, -1);
  // Symbol equality ignores key directions, so the stricter comparison is needed to show that the
  // chord was stored as it was given.
  EXPECT_TRUE(chord.Chord.EqualIncludingDir(g7));
  EXPECT_EQ(chord.Chord.mLength, 2.0);
}

// Both chords lie at distance 0 from their centre, one on C and one on D. Since distances are
// compared and keys are not, the same chord function in two keys is one symbol, and what is
// learned in one key serves in another.
TEST(MarkovObjectTest, EqualityIgnoresKeysSpellingsDirectionsAndTheFlag) {
  const CMarkovObject cOnC = CMarkovObject::ChordWithLength(ChordOn({0, TEnh_n}, 0x91, 0, -1, 2.0));
  CMarkovObject dOnD = CMarkovObject::ChordWithLength(ChordOn({2, TEnh_n}, 0x91, 0, -1, 2.0));
  dOnD.Chord.mRootKeyDirection = TKeyDirection_Up;
  dOnD.Chord.mReservedFlag = 1;
  EXPECT_TRUE(cOnC == dOnD);

  struct Change {
    const char* name;
    std::function<void(CMarkovObject&)> apply;
  };
  // Each entry changes one field that equality must look at. The mask 0x89 has bits 0, 3 and 7, so
  // the major triad turns minor while everything else stays.
  const Change changes[] = {
      {"type", [](CMarkovObject& o) { o.Type = 3; }},
      {"index", [](CMarkovObject& o) { o.Index = 0; }},
      {"length", [](CMarkovObject& o) { o.Chord.mLength = 4.0; }},
      {"root distance", [](CMarkovObject& o) { o.Chord.mRootDistToHarmCenter = 5; }},
      {"bass distance", [](CMarkovObject& o) { o.Chord.mBassDistToHarmCenter = 4; }},
      {"mask", [](CMarkovObject& o) { o.Chord.mSemitones = CSemitones(0x89); }},
      {"double key", [](CMarkovObject& o) { o.DoubleKey = 0.0; }},
      {"int key", [](CMarkovObject& o) { o.IntKey = 2; }},
  };
  for (Change const& change : changes) {
    SCOPED_TRACE(change.name);
    // A fresh copy for each change keeps earlier changes from hiding a field that equality fails
    // to compare.
    CMarkovObject other = cOnC;
    change.apply(other);
    EXPECT_TRUE(cOnC != other);
  }
  // A length that is no number still equals itself.
  const CMarkovObject nan = CMarkovObject::LengthWithoutChord(std::nan(""));
  // By the floating-point rules NaN differs from itself. If equality compared lengths with a plain
  // ==, a list that stores each symbol once could not find this symbol again.
  EXPECT_TRUE(nan == nan);
}

TEST(MarkovObjectTest, OrderOfSymbols) {
  const CMarkovObject c2 = Symbol("2,C");
  const CMarkovObject c4 = Symbol("4,C");
  const CMarkovObject ce = Symbol("2,C/E");
  const CMarkovObject cm = Symbol("2,Cm");
  const CMarkovObject g = Symbol("1,G");
  const CMarkovObject start = CMarkovObject::Start();
  const CMarkovObject end = CMarkovObject::End();
  const CMarkovObject gap1 = CMarkovObject::LengthWithoutChord(1.0);
  const CMarkovObject gap2 = CMarkovObject::LengthWithoutChord(2.0);
  // Types 2 and 3 are set by hand on a default symbol. The IntKey of int1 is thus the default 1,
  // one below that of int2.
  CMarkovObject int1;
  int1.Type = 2;
  CMarkovObject int2 = int1;
  int2.IntKey = 2;
  CMarkovObject double1;
  double1.Type = 3;
  double1.DoubleKey = 1.0;
  // Root distance, then length, then bass distance, then mask.
  EXPECT_TRUE(c2 < g);
  EXPECT_TRUE(c2 < c4);
  // The root distances 0 and 7 decide before the lengths 4 and 1 are looked at. With the length
  // first, G would come out smaller.
  EXPECT_TRUE(c4 < g);
  // A chord without a bass has bass distance -1 and so comes before the same chord with a bass at
  // distance 4.
  EXPECT_TRUE(c2 < ce);
  EXPECT_TRUE(cm < c2);  // 0x89 below 0x91
  EXPECT_TRUE(int1 < int2);
  // Symbols of different types are ordered by Type, so the keys of Type 2 and Type 3 are not
  // compared with each other.
  EXPECT_TRUE(int2 < double1);
  EXPECT_TRUE(CMarkovObject::BareIndex(1) < CMarkovObject::BareIndex(2));
  // START before END, every chord before both; within Types 4, 5 and 6 no
  // symbol is less than another.
  EXPECT_TRUE(start < end);
  EXPECT_TRUE(g < start);
  EXPECT_TRUE(gap1 < CMarkovObject::BareIndex(0));
  // Equivalent means that neither is less than the other. The two gaps are unequal and yet count
  // as one key wherever this order sorts the entries.
  EXPECT_TRUE(MarkovObjectsEquivalent(gap1, gap2));
  EXPECT_TRUE(gap1 != gap2);
  EXPECT_TRUE(MarkovObjectsEquivalent(start, start));
  // The total order breaks the tie by the fields equality compares.
  EXPECT_TRUE(MarkovObjectTotalLess(gap1, gap2));
  EXPECT_FALSE(MarkovObjectTotalLess(gap2, gap1));
}

// Every triple of a small table of symbols, each way round.
template <class T, class Less>
void ExpectStrictWeakOrder(std::vector<T> const& values, Less less) {
  // Equivalence is derived from less alone, as the sorted containers of the standard library do
  // it.
  const auto equivalent = [&](T const& a, T const& b) { return !less(a, b) && !less(b, a); };
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Nothing may be less than itself. This also covers NaN fields, since the tables hold such
    // values.
    EXPECT_FALSE(less(values[i], values[i])) << i;
    for (std::size_t j = 0; j < values.size(); ++j) {
      if (less(values[i], values[j])) {
        // If a is less than b, then b must not be less than a.
        EXPECT_FALSE(less(values[j], values[i])) << i << " " << j;
      }
      for (std::size_t k = 0; k < values.size(); ++k) {
        if (less(values[i], values[j]) && less(values[j], values[k])) {
          EXPECT_TRUE(less(values[i], values[k])) << i << " " << j << " " << k;
        }
        if (equivalent(values[i], values[j]) && equivalent(values[j], values[k])) {
          // A plain < on doubles breaks this rule: NaN would be equivalent to both 1 and 2, while
          // 1 is less than 2. Sorting with such an order is undefined behaviour.
          EXPECT_TRUE(equivalent(values[i], values[k])) << i << " " << j << " " << k;
        }
      }
    }
  }
}

// Gathers the values most likely to upset an order: an equal pair, gaps of several lengths, NaN in
// a length and in a key, a negative index and a Type without a name.
std::vector<CMarkovObject> SymbolTable() {
  std::vector<CMarkovObject> table = Symbols("2,C;4,C;2,C/E;2,Cm;1,G;2,D;3,U;1,U");
  CMarkovObject dOnD = CMarkovObject::ChordWithLength(ChordOn({2, TEnh_n}, 0x91, 0, -1, 2.0));
  table.push_back(dOnD);  // equal to 2,C
  table.push_back(CMarkovObject::Start());
  table.push_back(CMarkovObject::End());
  table.push_back(CMarkovObject::BareIndex(1));
  table.push_back(CMarkovObject::BareIndex(-4));
  table.push_back(CMarkovObject::LengthWithoutChord(std::nan("")));
  // The NaN length has to be set afterwards, because the chord text turns "nan" into 0.
  CMarkovObject chordNan = Symbol("2,F");
  chordNan.Chord.mLength = std::nan("");
  table.push_back(chordNan);
  CMarkovObject intKey;
  intKey.Type = 2;
  table.push_back(intKey);
  CMarkovObject doubleKey;
  doubleKey.Type = 3;
  doubleKey.DoubleKey = std::nan("");
  table.push_back(doubleKey);
  // A symbol with an unknown Type must still find a fixed place in both orders.
  CMarkovObject odd;
  odd.Type = 42;
  table.push_back(odd);
  return table;
}

TEST(MarkovObjectTest, OrdersAreStrictWeakOrders) {
  const std::vector<CMarkovObject> table = SymbolTable();
  ExpectStrictWeakOrder(table, [](CMarkovObject const& a, CMarkovObject const& b) { return a < b; });
  ExpectStrictWeakOrder(table, MarkovObjectTotalLess);
  // Under the total order only equal symbols are equivalent.
  for (CMarkovObject const& a : table) {
    for (CMarkovObject const& b : table) {
      // Checked in both directions: equal symbols have to tie, and symbols that tie have to be
      // equal. The plain order fails this for gaps of different lengths.
      EXPECT_EQ(!MarkovObjectTotalLess(a, b) && !MarkovObjectTotalLess(b, a), a == b);
    }
  }

  CMarkovObjects symbols;
  TMarkovHandles handles;
  // The chord on D equals 2,C and gets the same handle, so the handles contain a repeated value.
  for (CMarkovObject const& symbol : table) handles.push_back(symbols.insertObjectIfUnique(symbol));
  // The handle for no symbol also needs a place in the order, since the comparison has no symbol
  // to look up for it.
  handles.push_back(kNoMarkovObject);
  ExpectStrictWeakOrder(handles, CMarkovObjects::CompareIterator(symbols));

  std::vector<TMarkovSampledObject> sampled;
  for (const CMarkovObjectHandle h : handles) {
    // Two probabilities for each handle give ties in probability with different symbols and ties
    // in symbol with different probabilities.
    for (double p : {0.25, 0.5}) sampled.push_back({p, 0.0, 0.0, 1, h});
  }
  ExpectStrictWeakOrder(sampled, [&](TMarkovSampledObject const& a, TMarkovSampledObject const& b) {
    return TMarkovSampledObject::Less(symbols, a, b);
  });

  std::vector<TMarkovBlocklistEntry> entries;
  for (double position : {0.0, 4.0}) {
    // Each round takes a pair of neighbours a and b and adds [a], [b, a] and [a, b]. That covers a
    // sequence that begins another one and the same symbols in both orders, at equal and at
    // different positions. The bound keeps i + 1 inside the list.
    for (std::size_t i = 0; i + 1 < handles.size(); i += 3) {
      entries.push_back({position, {handles[i]}});
      entries.push_back({position, {handles[i + 1], handles[i]}});
      entries.push_back({position, {handles[i], handles[i + 1]}});
    }
  }
  ExpectStrictWeakOrder(entries, TMarkovBlocklistCompare(symbols));
}

TEST(MarkovObjectTest, SymbolListHoldsEachSymbolOnce) {
  CMarkovObjects symbols;
  const CMarkovObjectHandle c = symbols.insertObjectIfUnique(Symbol("2,C"));
  const CMarkovObjectHandle gap1 = symbols.insertObjectIfUnique(CMarkovObject::LengthWithoutChord(1.0));
  const CMarkovObjectHandle gap2 = symbols.insertObjectIfUnique(CMarkovObject::LengthWithoutChord(2.0));
  // A handle is the position in the list, so the first symbol gets 0.
  EXPECT_EQ(c, 0u);
  // Inserting an equal symbol adds nothing and returns the handle it already has.
  EXPECT_EQ(symbols.insertObjectIfUnique(Symbol("2,C")), c);
  // Two gaps are two elements but one key of every symbol-ordered map.
  EXPECT_EQ(symbols.size(), 3u);
  EXPECT_NE(gap1, gap2);
  EXPECT_TRUE(symbols.Equivalent(gap1, gap2));
  // No gap of 8 beats was inserted. The search by order still finds the first gap, while the
  // search by equality on the next line returns end().
  EXPECT_EQ(symbols.FindEquivalent(CMarkovObject::LengthWithoutChord(8.0)), gap1);
  EXPECT_EQ(symbols.getIteratorToObject(CMarkovObject::LengthWithoutChord(8.0)), symbols.end());
  EXPECT_EQ(symbols.getIteratorToObject(CMarkovObject::LengthWithoutChord(2.0)), gap2);
  // Looking up the handle for no symbol, or a position past the three elements, gives a null
  // pointer, so callers can test the result.
  EXPECT_EQ(symbols.Find(kNoMarkovObject), nullptr);
  EXPECT_EQ(symbols.Find(7), nullptr);

  TMarkovCounts counts;
  EXPECT_TRUE(counts.Insert(symbols, gap2, 1));
  // Insert refuses a key that is equivalent to one already held. It does not add the counts: the
  // entry keeps its handle gap2 and its count 1.
  EXPECT_FALSE(counts.Insert(symbols, gap1, 5));
  EXPECT_FALSE(counts.Insert(symbols, kNoMarkovObject, 5));
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0], std::make_pair(gap2, std::uint64_t{1}));

  // The handles of a model's sequence, appended after those already there.
  VariableLengthMarkovModel model(1);
  TMarkovHandles handles{kNoMarkovObject};
  // Symbols the model does not know yet join its list on the way. The list was empty, so C becomes
  // 0 both times and the gap becomes 1.
  model.IteratorSequenceForObjects(Symbols("2,C;2,C;1,U"), handles);
  EXPECT_EQ(handles, (TMarkovHandles{kNoMarkovObject, 0, 0, 1}));
}

TEST(MarkovChordTextTest, ItemsBecomeChordsWithLengths) {
  struct Case {
    const char* text;
    std::vector<double> lengths;
    std::vector<int> rootDists;
    std::vector<int> bassDists;
  };
  // Items are split at semicolons and their fields at commas, and brackets do not matter. In
  // "4;C;2,G" the first two items have one field each and are dropped, which leaves only G at
  // distance 7. Distances are semitones above C, so G/B gives 7 and 11. A negative length is
  // passed on as it is.
  const Case cases[] = {
      {"(1,U)", {1.0}, {-1}, {-1}},
      {"2,C;2,C", {2.0, 2.0}, {0, 0}, {-1, -1}},
      {"4,C/E", {4.0}, {0}, {4}},
      {"(2,C);(2,U);(4,G/B)", {2.0, 2.0, 4.0}, {0, -1, 7}, {-1, -1, 11}},
      {"2,(Bb7);1,F#m", {2.0, 1.0}, {10, 6}, {-1, -1}},
      // Fields after the second are ignored; no blanks are trimmed.
      {"2,D,extra; 3,A", {2.0, 3.0}, {2, 9}, {-1, -1}},
      // Items of fewer than two fields are skipped.
      {"", {}, {}, {}},
      {";;2,C;", {2.0}, {0}, {-1}},
      {"4;C;2,G", {2.0}, {7}, {-1}},
      // Lengths: the leading number, locale-free; what is no finite number is 0.
      {" 2.5beats,C;abc,C;-2,C", {2.5, 0.0, -2.0}, {0, 0, 0}, {-1, -1, -1}},
      {"nan,C;inf,C;-infinity,C;0x10,C;1e400,C", {0.0, 0.0, 0.0, 0.0, 0.0}, {0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}},
      // A name without root: distance 15 (the root's key number).
      {"2,u;2,N.C.;2,", {2.0, 2.0, 2.0}, {15, 15, 15}, {-1, -1, -1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    const CHarmAnlsChordsWithLength chords = HarmChordsFromChordString(c.text);
    std::vector<double> lengths;
    std::vector<int> rootDists;
    std::vector<int> bassDists;
    for (auto const& chord : chords) {
      lengths.push_back(chord.mLength);
      rootDists.push_back(chord.mRootDistToHarmCenter);
      bassDists.push_back(chord.mBassDistToHarmCenter);
    }
    // Comparing whole vectors checks the number of chords too, so an item that should have been
    // skipped fails here.
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(rootDists, c.rootDists);
    EXPECT_EQ(bassDists, c.bassDists);
  }
  // The chord keeps the parser's fields.
  const CHarmAnlsChordWithLength bb7 = HarmChordsFromChordString("2,Bb7/D").front();
  EXPECT_EQ(bb7.mRootKeyEnh, CKeyEnh(10, TEnh_b));
  EXPECT_EQ(bb7.mBassKeyEnh, CKeyEnh(2, TEnh_n));
  EXPECT_EQ(bb7.mSemitones.Word(), 0x491u);
  // The bass distance counts from C and not from the root: D is 2, while from Bb it would be 4.
  EXPECT_EQ(bb7.mBassDistToHarmCenter, 2);
}

TEST(MarkovChordTextTest, ChordsWithoutRootAndBassBecomeGaps) {
  // The names U and N.C. give different root distances, -1 and 15, and both must end up as gaps.
  const std::vector<CMarkovObject> symbols = Symbols("1,U;2,N.C.;3,xyz;4,C;2,C/E");
  ASSERT_EQ(symbols.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    // The lengths in the text are 1, 2 and 3, so item i has length i + 1.
    EXPECT_TRUE(symbols[i] == CMarkovObject::LengthWithoutChord(i + 1.0)) << i;
    EXPECT_EQ(symbols[i].Chord.mRootKeyEnh, CKeyEnh_Undef) << i;
  }
  EXPECT_EQ(symbols[3].Type, TMarkovObjectType_ChordWithLength);
  EXPECT_EQ(symbols[4].Chord.mBassDistToHarmCenter, 4);
  // Appended after what the vector holds.
  std::vector<CMarkovObject> more{CMarkovObject::End()};
  // The conversion adds to the vector and does not clear it, so a caller can collect several texts
  // in one vector.
  MarkovObjectsVectorForHarmChords(HarmChordsFromChordString("2,G"), more);
  EXPECT_EQ(more.size(), 2u);
  EXPECT_TRUE(more[0] == CMarkovObject::End());
}

TEST(MarkovObjectTest, OneSymbolFromItsJSONText) {
  struct Case {
    const char* text;
    CMarkovObject expected;
  };
  // Reading a single symbol reports no failure. Text that is no JSON, a missing Type or a gap
  // without a length gives the default symbol, and a bare index without its Index gets 0 instead
  // of the usual -1. Types 2 and 3 have no key in the text, so they come back as the default
  // symbol as well.
  const Case cases[] = {
      {R"({"Type":7,"Index":5})", CMarkovObject::BareIndex(5)},
      {R"({"Type":7})", CMarkovObject::BareIndex(0)},
      {R"({"Type":6})", CMarkovObject()},
      {R"({"Type":6,"Length":  2.50})", CMarkovObject::LengthWithoutChord(2.5)},
      {R"({"Type":4})", CMarkovObject::Start()},
      {R"({"Type":5})", CMarkovObject::End()},
      {R"({"Type":2})", CMarkovObject()},
      {R"({"Type":3})", CMarkovObject()},
      {R"({"Index":3})", CMarkovObject()},
      {"not json", CMarkovObject()},
      {R"({"Type":1,"CHarmAnlsChordWithLength":{"Length":  4.00, "RootKeyEnh":{"KeyNr":" 0","Enh":"neutral"},)"
       R"( "BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":145, "RootDistToHarmCenter": 0,)"
       R"( "BassDistToHarmCenter":-1}})",
       Symbol("4,C")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    const CMarkovObject read = CMarkovObject::JSONDeserialization_Helper::CMarkovObjectFromJSONString(c.text);
    EXPECT_TRUE(read == c.expected);
    EXPECT_EQ(read.Chord.mLength, c.expected.Chord.mLength);
  }
}

TEST(MarkovObjectTest, JSONTextOfEachType) {
  CMarkovObject intKey;
  intKey.Type = 2;
  struct Case {
    CMarkovObject symbol;
    const char* text;
  };
  // Lengths take six characters with two decimals, so 2 is written with two blanks in front. The
  // symbol of Type 2 writes no key, which means that its key is lost when it is read back.
  const Case cases[] = {
      {CMarkovObject::Start(), R"({"Type":4})"},
      {CMarkovObject::End(), R"({"Type":5})"},
      {CMarkovObject::LengthWithoutChord(2.0), R"({"Type":6,"Length":  2.00})"},
      {CMarkovObject::BareIndex(5), "{\"Type\":7,\n\"Index\":5\n}"},
      {intKey, "{\"Type\":2\n}"},
      // Two decimals: 1.234 reads back as 1.23.
      {Symbol("1.234,C"),
       "{\"Type\":1,\n\"CHarmAnlsChordWithLength\":\n{\"Length\":  1.23, \"RootKeyEnh\":{\"KeyNr\":\" 0\",\"Enh\":\""
       "neutral\"}, \"BassKeyEnh\":{\"KeyNr\":\"15\",\"Enh\":\"undef\"}, \"Semitones\":145, "
       "\"RootDistToHarmCenter\": 0, \"BassDistToHarmCenter\":-1}}"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream os;
    c.symbol.AppendJSONString(os);
    EXPECT_EQ(os.str(), c.text);
  }
  std::ostringstream os;
  Symbol("1.234,C").AppendJSONString(os);
  // A length with more than two decimals does not survive the round trip. The symbol read back has
  // length 1.23 and is no longer equal to the one written.
  EXPECT_EQ(CMarkovObject::JSONDeserialization_Helper::CMarkovObjectFromJSONString(os.str()).Chord.mLength, 1.23);
}

}  // namespace
}  // namespace tessaloom
