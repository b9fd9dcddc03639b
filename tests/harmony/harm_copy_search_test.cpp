// The repeated-sequence search: the copies it reports, the sequences it
// finds (checked against the steps done the plain way), its pieces, and the
// copy texts.
#include "tessaloom/harmony/harm_copy_search.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using harmony_test::Lite;

// The symbols `beats` apart, then the end marker.
CHarmAnlsChords Sequence(const std::vector<std::string>& symbols, double beats) {
  CHarmAnlsChords chords;
  for (const std::string& s : symbols) chords.push_back({Lite(s), beats * static_cast<double>(chords.size())});
  chords.push_back({CHarmAnlsChord_Undef, beats * static_cast<double>(chords.size())});
  return chords;
}

std::vector<CHarmCopy> Copies(CHarmAnlsChords const& chords) {
  CHarmCopies copies{{1.0, 1, 1, 1, 1}};  // emptied first
  FindHarmCopies(chords, copies);
  return copies;
}

CHarmCopy Copy(double target, int offset, std::uint64_t length) { return {target, offset, 0, length, 0}; }

TEST(HarmCopySearchTest, CopiesOfChordLists) {
  struct Case {
    const char* name;
    CHarmAnlsChords chords;
    std::vector<CHarmCopy> copies;
  } const cases[] = {
      {"C G C G", Sequence({"C", "G", "C", "G"}, 4), {Copy(8, -2, 2)}},
      {"too short", Sequence({"C", "G", "C"}, 4), {}},
      {"loop", Sequence({"C", "G", "Am", "F", "C", "G", "Am", "F"}, 4), {Copy(16, -4, 4)}},
      {"pair apart", Sequence({"C", "G", "D", "C", "G", "E"}, 4), {Copy(12, -3, 2)}},
      // Exact beat sums: half a bar back and half a bar long are 0 bars.
      {"half beats", Sequence({"C", "G", "Am", "F", "C", "G", "Am", "F"}, 0.5), {Copy(2, 0, 0)}},
      {"nested", Sequence({"A", "B", "A", "B", "C", "A", "B", "A", "B", "C"}, 4), {Copy(8, -2, 2), Copy(20, -5, 5)}},
      // Overlapping starts of one sequence: the one inside a taken copy is skipped.
      {"overlapping starts", Sequence({"A", "A", "A", "B", "A", "A", "A", "B", "A", "A", "A"}, 4),
       {Copy(16, -4, 4)}},
      {"one beat", Sequence({"C", "F", "G", "C", "C", "F", "G", "C"}, 1), {Copy(4, -1, 1)}},
      {"empty", CHarmAnlsChords(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Copies(c.chords), c.copies);
  }
}

TEST(HarmCopySearchTest, CopiesStartAtTheirFirstChord) {
  // Held chords after a leading hold: the copy starts at beat 9, not 8.
  const CHarmAnlsChords chords(". C . . . G . . . C . . . G . . .", TChordStringParse{});
  EXPECT_EQ(Copies(chords), (std::vector<CHarmCopy>{Copy(9, -2, 2)}));

  // Beat sums a hair below whole bars count as those bars.
  CHarmAnlsChordsWithLength drift;
  for (const char* symbol : {"C", "G", "C", "G"}) drift.push_back({CHarmAnlsChord(Lite(symbol)), 4.0 - 1e-12});
  CHarmCopies copies;
  RecursiveFillWithSequences(drift, {{{0, 2}, 2}}, 0, 0.0, copies);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].mSourceOffsetBars, -2);
  EXPECT_EQ(copies[0].mLengthBars, 2u);
}

TEST(HarmCopySearchTest, CountsThatAreNoNumbersAreZero) {
  CHarmAnlsChords chords = Sequence({"C", "G", "C", "G"}, 4);
  // Positions far apart: the gaps are equal, the bar counts do not fit.
  for (std::size_t i = 0; i < chords.size(); ++i) chords[i].mPosition = -DBL_MAX / 2 + 1e307 * double(i) * 4;
  const std::vector<CHarmCopy> copies = Copies(chords);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].mSourceOffsetBars, 0);
  EXPECT_EQ(copies[0].mLengthBars, 0u);
  // Positions that are no numbers give lengths that match nothing.
  chords = Sequence({"C", "G", "C", "G"}, 4);
  for (auto& chord : chords) chord.mPosition = std::nan("");
  EXPECT_TRUE(Copies(chords).empty());
}

TEST(HarmCopySearchTest, Pieces) {
  CHarmAnlsChords chords = Sequence({"C", "G", "C"}, 2);
  chords[0].mRootDistToHarmCenter = 3;
  CHarmAnlsChordsWithLength with_length{{CHarmAnlsChord(), 7.0}};
  ListAllHarmChordsWithLength(chords, with_length);
  ASSERT_EQ(with_length.size(), 4u);
  EXPECT_EQ(with_length[0].mLength, 2.0);
  EXPECT_EQ(with_length[0].mRootDistToHarmCenter, -1);
  EXPECT_EQ(with_length[0].mRootKeyEnh, CKeyEnh_C);
  EXPECT_EQ(with_length[3].mLength, -DBL_MAX);

  std::vector<std::size_t> indices{9};
  FindRecurringChordIndices(indices, with_length, 0);
  EXPECT_EQ(indices, std::vector<std::size_t>{2});
  FindRecurringChordIndices(indices, with_length, 3);
  EXPECT_TRUE(indices.empty());

  std::vector<std::size_t> starts{5};
  InsertRangeStartIfNoCollision(starts, 3, 4);  // a later range is not looked at
  InsertRangeStartIfNoCollision(starts, 7, 4);  // inside 5..8
  InsertRangeStartIfNoCollision(starts, 5, 4);  // present
  InsertRangeStartIfNoCollision(starts, 9, 4);
  EXPECT_EQ(starts, (std::vector<std::size_t>{5, 3, 9}));

  // A source list in the middle of a longer one, at its beat.
  CHarmAnlsChordsWithLength part;
  for (const char* s : {"D", "E", "D", "E"}) part.push_back({CHarmAnlsChord(Lite(s)), 4.0});
  const THarmSequences sequences{{{10, 12}, 2}};
  CHarmCopies copies;
  RecursiveFillWithSequences(part, sequences, 10, 40.0, copies);
  EXPECT_EQ(copies, (CHarmCopies{Copy(48, -2, 2)}));
}

// The sequence steps done the plain way: whole chord runs as table keys.
THarmSequences PlainSequences(CHarmAnlsChordsWithLength const& c) {
  using Key = std::vector<std::tuple<int, double, int, std::uint64_t, int, int>>;
  std::map<Key, std::vector<std::size_t>> table;
  const std::size_t n = c.size();
  std::vector<std::size_t> later;
  for (std::size_t i = 0; i < n; ++i) {
    FindRecurringChordIndices(later, c, i);
    for (std::size_t j : later) {
      std::vector<std::size_t> same;
      std::size_t q = 0;
      while (j + q < n && i + q < j) {
        FindRecurringChordIndices(same, c, i + q);
        if (std::find(same.begin(), same.end(), j + q) == same.end()) break;
        ++q;
      }
      if (q < 2) continue;
      Key key;
      for (std::size_t k = j; k < j + q; ++k) {
        key.emplace_back(c[k].mRootDistToHarmCenter, c[k].mLength, c[k].mBassDistToHarmCenter,
                         c[k].mSemitones.Word(), c[k].mRootKeyEnh.mKeyNr, c[k].mBassKeyEnh.mKeyNr);
      }
      std::vector<std::size_t>& starts = table[key];
      InsertRangeStartIfNoCollision(starts, j, q);
      InsertRangeStartIfNoCollision(starts, i, q);
    }
  }
  THarmSequences sequences;
  for (auto& [key, starts] : table) {
    std::sort(starts.begin(), starts.end());
    sequences.push_back({starts, key.size()});
  }
  std::sort(sequences.begin(), sequences.end(), [](THarmSequence const& a, THarmSequence const& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  return sequences;
}

TEST(HarmCopySearchTest, SequencesAsTheStepsFindThem) {
  // Few symbols, spellings that differ (C# and Db are one key but two
  // chords), lengths of 1 and 2 beats.
  const std::vector<CChordLite> alphabet = {Lite("C"), Lite("C#"), Lite("Db"), Lite("G7")};
  std::mt19937 random(12);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const std::size_t n = 2 + random() % 40;
    CHarmAnlsChordsWithLength chords;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t symbol = random() % (round % 3 == 0 ? 2 : alphabet.size());
      chords.push_back({CHarmAnlsChord(alphabet[symbol]), 1.0 + static_cast<double>(random() % 2 == 0 && round % 2)});
    }
    chords.back().mLength = -DBL_MAX;
    THarmSequences found;
    GenerateVectorWithRepeatingSequenceIndices(found, chords);
    ASSERT_EQ(found, PlainSequences(chords));
  }
}

TEST(HarmCopySearchTest, CopyTexts) {
  const CHarmCopy copy{16.5, -4, 0, 4, 0};
  EXPECT_EQ(copy.TraceString(), "CHarmCopy: TargetPos 16.5 Source OffsetBars -4 Chords 0, Length Bars 4 Chords 0");
  EXPECT_EQ(copy.TraceBriefString(), copy.TraceString());
  EXPECT_STREQ(copy.TraceStr(), copy.TraceString().c_str());
  EXPECT_EQ((CHarmCopy{1234567.0, 3, 0, 3, 0}).TraceString().substr(0, 32), "CHarmCopy: TargetPos 1.23457e+06");
  const CHarmCopies copies{copy, {20, -5, 0, 5, 0}};
  const std::string listing = copies.TraceString();
  EXPECT_NE(listing.find(copy.TraceString()), std::string::npos);
  EXPECT_NE(listing.find("[2]"), std::string::npos);
  EXPECT_EQ(copies.TraceBriefString(), listing);
  {
    harmony_test::ScopedGlobalLocale comma(harmony_test::CommaLocale());
    EXPECT_EQ(CHarmCopy({1234.5, 0, 0, 0, 0}).TraceString().substr(0, 27), "CHarmCopy: TargetPos 1234.5");
  }
}

}  // namespace
}  // namespace tessaloom
