// Root recognition over the chord-type table: every type on every root, in
// every inversion, in a close and a spread voicing, by both algorithms. A
// detected root counts as right when some type of the table on that root has
// the voicing's note set (C6 is also Am7, Caug also Eaug and G#aug).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_types.h"

namespace tessaloom {
namespace {

std::uint32_t PitchClasses(CIntvlSet const& intervals, int root) {
  std::uint32_t bits = 0;
  for (int i : intervals) bits |= 1u << ((root + i) % 12);
  return bits;
}

// The roots on which some table type has exactly these pitch classes.
std::set<int> AcceptedRoots(std::uint32_t pitchClasses) {
  std::set<int> roots;
  for (const CChordType& row : s_chordTypes.mBuiltIn) {
    for (int r = 0; r < 12; ++r) {
      if (PitchClasses(row.mIntvlSet, r) == pitchClasses) roots.insert(r);
    }
  }
  return roots;
}

// The chord tones stacked from the inversion's bass in the row's order
// (root, third, fifth, seventh, tensions, then round again). Close: each tone
// the nearest of its key above the one before, from a bass in 48..59.
// Spread: the bass an octave lower, the upper tones stacked from the octave
// above it, every second one raised an octave more.
std::vector<int> Voicing(CIntvlSet const& intervals, int root, std::size_t inversion, bool spread) {
  const std::vector<int> iv(intervals.begin(), intervals.end());
  std::vector<int> notes;
  const int bass = (spread ? 36 : 48) + (root + iv[inversion]) % 12;
  notes.push_back(bass);
  int previous = spread ? bass + 12 : bass;
  for (std::size_t j = 1; j < iv.size(); ++j) {
    const int key = (root + iv[(inversion + j) % iv.size()]) % 12;
    int n = previous + 1;
    while (n % 12 != key) ++n;
    previous = n;
    notes.push_back(spread && j % 2 == 0 ? n + 12 : n);
  }
  return notes;
}

int DetectedRoot(std::vector<int> const& notes, TSingleChordAnalysisAlgo algo) {
  CMySet<unsigned char> nrs;
  for (int n : notes) nrs.insert(static_cast<unsigned char>(n));
  CChordHeavy chord;
  chord.SetFromNoteNrSet(nrs);
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
  return chord.RootKeyEnh().mKeyNr;
}

TEST(ChordRecognition, TypesSharingANoteSet) {
  // Derived from the table: the types (and roots above the first one's) with
  // the same pitch classes.
  std::set<std::string> shared;
  for (const CChordType& a : s_chordTypes.mBuiltIn) {
    for (const CChordType& b : s_chordTypes.mBuiltIn) {
      for (int r = 0; r < 12; ++r) {
        if ((&a != &b || r != 0) && PitchClasses(a.mIntvlSet, 0) == PitchClasses(b.mIntvlSet, r)) {
          shared.insert(a.mName + " = " + b.mName + " +" + std::to_string(r));
        }
      }
    }
  }
  const std::set<std::string> expected = {
      "sus2 = sus4 +7",        "sus4 = sus2 +5",         "6 = minor 7 +9",
      "minor 7 = 6 +3",        "maj7 = minor b13 +4",    "minor b13 = maj7 +8",
      "minor 7 b5 = minor 6 +3", "minor 6 = minor 7 b5 +9", "dim 7 = dim 7 +3",
      "dim 7 = dim 7 +6",      "dim 7 = dim 7 +9",       "aug = aug +4",
      "aug = aug +8",
  };
  EXPECT_EQ(shared, expected);
}

TEST(ChordRecognition, EveryTypeRootInversionAndVoicing) {
  struct Agreement {
    int voicings, rules, net;
  };
  // Right roots out of every voicing of each type (12 roots x inversions x
  // close and spread).
  const std::map<std::string, Agreement> expected = {
      {"major", {72, 72, 72}},         {"minor", {72, 72, 72}},         {"sus2", {72, 72, 72}},
      {"sus4", {72, 72, 72}},          {"7", {96, 96, 96}},             {"7 b9", {120, 120, 120}},
      {"7 #9", {120, 120, 120}},       {"7 11", {120, 120, 60}},        {"7 13", {120, 120, 120}},
      {"7 b13", {120, 120, 96}},       {"9", {120, 60, 120}},           {"add9", {96, 96, 96}},
      {"6", {96, 96, 96}},             {"6 add9", {120, 60, 96}},       {"maj7", {96, 96, 96}},
      {"maj7 b5", {96, 96, 12}},       {"maj7 b9", {120, 72, 48}},      {"maj7 b5 #9", {120, 120, 48}},
      {"maj7 13", {120, 60, 0}},       {"minor 7", {96, 96, 96}},       {"minor 7 b5", {96, 96, 96}},
      {"minor maj7", {96, 96, 96}},    {"minor add9", {96, 96, 96}},    {"minor 6", {96, 96, 96}},
      {"minor 6 add9", {120, 120, 120}}, {"minor b13", {96, 96, 96}},   {"dim", {72, 24, 72}},
      {"dim 7", {96, 96, 96}},         {"aug", {72, 72, 72}},           {"aug 7", {96, 28, 96}},
  };
  int voicings = 0, rules = 0, net = 0, rootPositionCloseMisses = 0;
  for (const CChordType& row : s_chordTypes.mBuiltIn) {
    Agreement got{0, 0, 0};
    for (int root = 0; root < 12; ++root) {
      const std::set<int> accepted = AcceptedRoots(PitchClasses(row.mIntvlSet, root));
      for (std::size_t inversion = 0; inversion < row.mIntvlSet.size(); ++inversion) {
        for (bool spread : {false, true}) {
          const std::vector<int> notes = Voicing(row.mIntvlSet, root, inversion, spread);
          const bool rulesRight = accepted.contains(DetectedRoot(notes, TSingleChordAnalysisAlgo_Scoring));
          const bool netRight = accepted.contains(DetectedRoot(notes, TSingleChordAnalysisAlgo_NeuronalNet));
          ++got.voicings;
          got.rules += rulesRight;
          got.net += netRight;
          if (inversion == 0 && !spread && !rulesRight) ++rootPositionCloseMisses;
        }
      }
    }
    SCOPED_TRACE(row.mName);
    ASSERT_TRUE(expected.contains(row.mName));
    const Agreement& want = expected.at(row.mName);
    EXPECT_EQ(got.voicings, want.voicings);
    EXPECT_EQ(got.rules, want.rules);
    EXPECT_EQ(got.net, want.net);
    voicings += got.voicings;
    rules += got.rules;
    net += got.net;
  }
  // The scoring rules find every type in root position, close.
  EXPECT_EQ(rootPositionCloseMisses, 0);
  EXPECT_EQ(voicings, 3000);
  EXPECT_EQ(rules, 2656);  // 88.5 %
  EXPECT_EQ(net, 2544);    // 84.8 %
  RecordProperty("voicings", voicings);
  RecordProperty("rules_right", rules);
  RecordProperty("net_right", net);
}

}  // namespace
}  // namespace tessaloom
