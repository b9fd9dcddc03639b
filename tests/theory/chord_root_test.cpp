#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::ChordOfNoteNrs;
using chord_test::Intvls;
using chord_test::Nrs;
using chord_test::SpelledKeys;
using Longs = std::vector<long>;

constexpr TSingleChordAnalysisAlgo kScoring = TSingleChordAnalysisAlgo_Scoring;
constexpr TSingleChordAnalysisAlgo kNet = TSingleChordAnalysisAlgo_NeuronalNet;

// The twelve candidates' scores, candidate k spelled from natural.
std::array<int, 12> Scores(CChordHeavy const& chord) {
  std::array<int, 12> scores{};
  for (int k = 0; k < 12; ++k) scores[k] = chord.ProbThatNoteIsRootNote(CNote(k, TEnh_n));
  return scores;
}

int Detected(CChordHeavy chord, TSingleChordAnalysisAlgo algo) {
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
  return chord.RootKeyEnh().mKeyNr;
}

// ------------------------------------------------------------ scoring

TEST(ChordRootScoring, WorkedScores) {
  struct Case {
    const char* name;
    std::initializer_list<int> notes;
    std::array<int, 12> scores;  // C C# D Eb E F F# G G# A Bb B
    int root;
  };
  const Case cases[] = {
      // C 18 + 12 + 14; E and A 31, G 22.
      {"C E G", {48, 52, 55}, {44, 19, 9, 14, 31, 21, 7, 22, 18, 31, 6, 3}, 0},
      // C and A tie at 47; each is a chord key, the nearer to the bass wins.
      {"C E G A", {48, 52, 55, 57}, {47, 18, 23, 18, 33, 32, 18, 27, 15, 47, 12, 6}, 0},
      {"A C E G", {45, 48, 52, 55}, {47, 18, 23, 18, 33, 32, 18, 27, 15, 47, 12, 6}, 9},
      // The pattern {0, 6, 11} gives D 33, ahead of B with 32.
      {"C F# B", {48, 54, 59}, {25, 12, 33, 15, 17, 16, 22, 19, 29, 16, 3, 32}, 2},
      // Over a bass A sharp the same pattern gives C its 33.
      {"A# E A", {46, 52, 57}, {33, 15, 17, 16, 22, 19, 29, 16, 3, 32, 25, 12}, 0},
      // Three intervals {0, 7, 12}: no pattern; C 18 + 14 + 18.
      {"C G C", {48, 55, 60}, {50, 12, 12, 16, 14, 30, 4, 22, 29, 29, 6, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CChordHeavy chord = ChordOfNoteNrs(c.notes);
    EXPECT_EQ(Scores(chord), c.scores);
    EXPECT_EQ(Detected(chord, kScoring), c.root);
  }
}

TEST(ChordRootScoring, WideVoicingsScoreAsTheirPitchClasses) {
  struct Case {
    const char* name;
    std::initializer_list<int> notes;
    int root;
    int rootScore, bassScore;
  };
  // An interval of 12 or more counts as the note of its pitch class, not as
  // the lowest note; so a spread voicing finds the root of its close form.
  const Case cases[] = {
      {"G/B", {47, 50, 55, 59, 62, 67}, 7, 88, 60},
      {"C/E", {40, 48, 55, 60, 64}, 0, 62, 30},
      {"A/E", {40, 45, 52, 57, 61, 64}, 9, 76, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CChordHeavy chord = ChordOfNoteNrs(c.notes);
    EXPECT_EQ(chord.ProbThatNoteIsRootNote(CNote(c.root, TEnh_n)), c.rootScore);
    EXPECT_EQ(chord.ProbThatNoteIsRootNote(chord.BassNote()), c.bassScore);
    EXPECT_EQ(Detected(chord, kScoring), c.root);
  }
}

TEST(ChordRootScoring, PatternRules) {
  struct Case {
    const char* name;
    std::initializer_list<int> notes;
    int candidate, score;
  };
  const Case cases[] = {
      {"0 4 9 10 over the bass", {48, 52, 57, 58}, 0, 45},
      {"0 2 6 11 two above the bass", {48, 50, 54, 59}, 2, 45},
      {"0 3 6 10 over the bass", {48, 51, 54, 58}, 0, 48},
      {"0 7 with three notes", {48, 55, 72}, 0, 5},
      // Seven or more intervals: the three lowest count four times.
      {"seven", {48, 50, 52, 53, 55, 57, 59}, 0, 4 * (18 + 8 + 12) + 6 + 14 + 4 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChordOfNoteNrs(c.notes).ProbThatNoteIsRootNote(CNote(c.candidate, TEnh_n)), c.score);
  }
  // {0, 7} with two notes is scored by the table row.
  EXPECT_EQ(ChordOfNoteNrs({48, 55}).ProbThatNoteIsRootNote(CNote(0, TEnh_n)), 3 + 1);
  // An undefined candidate scores nothing.
  EXPECT_EQ(ChordOfNoteNrs({48, 52, 55}).ProbThatNoteIsRootNote(CNote_Undef), 0);
  EXPECT_EQ(CChordHeavy().ProbThatNoteIsRootNote(CNote(0, TEnh_n)), 0);
}

// ------------------------------------------------------------ detection

TEST(ChordRootDetection, RootGoesToTheBassOctaveAndEveryNoteIsSpelled) {
  struct Case {
    const char* name;
    std::initializer_list<int> notes;
    TSingleChordAnalysisAlgo algo;
    long root;
    TEnh rootEnh;
    Longs after;
    const char* spelled;
  };
  const Case cases[] = {
      {"C", {48, 52, 55}, kScoring, 0, TEnh_n, {0, 48, 52, 55}, "C C E G"},
      {"C by net", {48, 52, 55}, kNet, 0, TEnh_n, {0, 48, 52, 55}, "C C E G"},
      // A former bass E that sounds above as well is replaced.
      {"C/E", {4, 48, 52, 55}, kScoring, 0, TEnh_n, {0, 48, 52, 55}, "C C E G"},
      {"Ab", {56, 60, 63}, kScoring, 8, TEnh_b, {8, 56, 60, 63}, "Ab Ab C Eb"},
      {"Db by net", {61, 65, 68}, kNet, 1, TEnh_b, {1, 61, 65, 68}, "Db Db F Ab"},
      {"G#m", {56, 59, 63}, kScoring, 8, TEnh_s, {8, 56, 59, 63}, "G# G# B D#"},
      {"F#: a tie keeps the spelling", {54, 58, 61}, kScoring, 6, TEnh_s, {6, 54, 58, 61}, "F# F# A# C#"},
      {"Ebm", {51, 54, 58}, kNet, 3, TEnh_b, {3, 51, 54, 58}, "Eb Eb Gb Bb"},
      {"E7", {52, 56, 59, 62}, kScoring, 4, TEnh_n, {4, 52, 56, 59, 62}, "E E G# B D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChordHeavy chord = ChordOfNoteNrs(c.notes);
    chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(c.algo);
    EXPECT_EQ(chord.RootNote().mNoteNr, c.root);
    EXPECT_EQ(chord.RootNote().mEnh, c.rootEnh);
    EXPECT_TRUE(chord.RootNoteSpecified());
    EXPECT_EQ(Nrs(chord), c.after);
    EXPECT_EQ(SpelledKeys(chord), c.spelled);
  }
}

TEST(ChordRootDetection, NoToneIsDropped) {
  // Keys in the bass octave (from key numbers): each key that sounds nowhere
  // else moves up into the comping window, for both algorithms.
  for (TSingleChordAnalysisAlgo algo : {kScoring, kNet}) {
    SCOPED_TRACE(algo);
    CChordHeavy keys(24);
    keys.SetFromKeyNrSet({0, 4, 7});
    keys.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
    EXPECT_EQ(keys.RootKeyEnh(), CKeyEnh_C);
    EXPECT_EQ(Nrs(keys), (Longs{0, 55, 64}));
    EXPECT_EQ(keys.BasicChord(), bc_maj);

    // A slash bass held only in the bass octave stays a tone of the chord.
    CChordHeavy slash(CKeyEnh_C, CIntvlSet(0, 4, 7, -1), CKeyEnh_Bb, 24);
    ASSERT_EQ(Nrs(slash), (Longs{10, 60, 64, 67}));
    slash.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
    EXPECT_EQ(slash.RootKeyEnh(), CKeyEnh_C);
    EXPECT_EQ(Nrs(slash), (Longs{0, 58, 60, 64, 67}));
    EXPECT_EQ(SpelledKeys(slash), "C Bb C E G");
  }
}

TEST(ChordRootDetection, EmptyAndUndefinedNotes) {
  CChordHeavy empty = ChordOfNoteNrs({});
  empty.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(kScoring);
  EXPECT_EQ(empty, CChordHeavy_Undef);
  EXPECT_TRUE(empty.RootNoteSpecified());

  // An undefined note sounds nothing: it is dropped instead of standing for
  // the bass.
  for (TSingleChordAnalysisAlgo algo : {kScoring, kNet}) {
    CChordHeavy withUndef(24);
    withUndef.SetFromNoteSet({CNote_Undef, CNote(57, TEnh_n), CNote(60, TEnh_n), CNote(64, TEnh_n)});
    withUndef.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
    EXPECT_EQ(withUndef.RootKeyEnh(), CKeyEnh_A) << algo;
    EXPECT_EQ(Nrs(withUndef), (Longs{9, 57, 60, 64}));

    CChordHeavy onlyUndef(24);
    onlyUndef.AddNote(CNote_Undef);
    onlyUndef.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
    EXPECT_EQ(onlyUndef, CChordHeavy_Undef);
  }
}

TEST(ChordRootDetection, AHandEditedCacheDoesNotHideTheNotes) {
  // SetBasicChord(bc_none) erases 3, 4 and 7 from the cache without marking
  // it stale; the detection still scores the notes themselves.
  for (TSingleChordAnalysisAlgo algo : {kScoring, kNet}) {
    CChordHeavy chord = ChordOfNoteNrs({64, 67});
    chord.SetRootNote(CNote(60, TEnh_n));
    chord.DeleteAllNotesInOctave(-1);
    (void)chord.IntvlSet();
    chord.SetBasicChord(bc_none);
    ASSERT_TRUE(chord.IntvlSet().empty());
    chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
    EXPECT_FALSE(chord.IsUndef()) << algo;
    EXPECT_EQ(Nrs(chord).size(), 3u);
  }
}

TEST(ChordRootDetection, SpecifiedRootIsReplaced) {
  // The detection ignores a root given before. The cache is then relative to
  // the detected root in the bass octave, so the upper notes give wide
  // intervals.
  CChordHeavy chord(CKeyEnh_A, CIntvlSet(0, 3, 7, 10, -1), CKeyEnh_C, 24);  // Am7/C
  ASSERT_EQ(Nrs(chord), (Longs{0, 57, 64, 67}));
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(kScoring);
  EXPECT_EQ(chord.RootKeyEnh(), CKeyEnh_C);  // C6
  EXPECT_EQ(Intvls(chord), (std::vector<int>{0, 9, 16, 19}));
  EXPECT_EQ(chord.BasicChord(), bc_maj);
}

TEST(ChordRootDetection, NetworkInputsCoverEveryTone) {
  // C/E spread: the network sees the intervals above E, all tones included.
  CChordHeavy chord = ChordOfNoteNrs({40, 48, 55, 60, 64});
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(kNet);
  EXPECT_EQ(chord.RootKeyEnh(), CKeyEnh_C);
  EXPECT_EQ(Nrs(chord), (Longs{0, 40, 48, 55, 60, 64}));
}

TEST(ChordRootDetection, ThreadsAskTheNetworkInTurn) {
  std::vector<CChordHeavy> chords;
  for (int root = 0; root < 12; ++root) {
    for (int k : {0, 1, 2}) {
      CChordHeavy chord(root, k == 0 ? bc_maj : (k == 1 ? bc_min : bc_dim), (root + 4 + k) % 12);
      chords.push_back(chord);
    }
  }
  std::vector<int> expected;
  for (const CChordHeavy& chord : chords) expected.push_back(Detected(chord, kNet));
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        for (std::size_t i = 0; i < chords.size(); ++i) {
          if (Detected(chords[i], kNet) != expected[i]) ++failures[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// ------------------------------------------------------------ spelling

TEST(ChordRootSpelling, LeastSignsRespellsOnlyTheRoot) {
  CChordHeavy chord(CKeyEnh_Cis, bc_maj, CKeyEnh_F);  // C#/F: C# major has seven sharps
  const Longs notes = Nrs(chord);
  chord.SetRootNoteEnhWithLeastSigns();
  EXPECT_EQ(chord.RootKeyEnh(), CKeyEnh_Db);
  EXPECT_EQ(Nrs(chord), notes);  // the slash bass stays
  EXPECT_EQ(chord.BassNote().mNoteNr, 5);

  CChordHeavy unspecified = ChordOfNoteNrs({61, 65, 68});
  unspecified.SetRootNoteEnhWithLeastSigns();
  EXPECT_EQ(unspecified.RootKeyEnh(), CKeyEnh_Db);
  EXPECT_FALSE(unspecified.RootNoteSpecified());

  CChordHeavy noChord = CChordHeavy_NoChordYield;
  noChord.SetRootNoteEnhWithLeastSigns();
  EXPECT_TRUE(noChord.IsNoChordYield());
}

TEST(ChordRootSpelling, SignsCount) {
  struct Case {
    const char* name;
    CChordHeavy chord;
    int signs, signsAbs;
  };
  const Case cases[] = {
      {"Cm", CChordHeavy(CKeyEnh_C, bc_min, CKeyEnh_Undef), -3, 9},
      {"D", CChordHeavy(CKeyEnh_D, bc_maj, CKeyEnh_Undef), 2, 2},
      {"F#", CChordHeavy(CKeyEnh_Fis, bc_maj, CKeyEnh_Undef), 6, 6},
      {"Gb", CChordHeavy(CKeyEnh_Gb, bc_maj, CKeyEnh_Undef), -6, 6},
      {"undefined", CChordHeavy_Undef, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.SignsCount(), c.signs);
    EXPECT_EQ(c.chord.SignsCountAbs(), c.signsAbs);
  }
  // A root spelled as its key cannot be is made valid by the count; the
  // no-chord marker of an undefined root survives it.
  CChordHeavy invalid(CKeyEnh_C, bc_maj, CKeyEnh_Undef);
  invalid.RootNote().mEnh = TEnh_b;
  (void)invalid.SignsCount();
  EXPECT_EQ(invalid.RootNote().mEnh, TEnh_n);
  const CChordHeavy noChord = CChordHeavy_NoChordForce;
  EXPECT_EQ(noChord.SignsCount(), 0);
  EXPECT_TRUE(noChord.IsNoChordForce());
}

TEST(ChordRootSpelling, NotesTakeTheRootScaleSpelling) {
  // C# and Db of one number merge once both are spelled Db.
  CChordHeavy chord(24);
  chord.SetRootNote(CNote(61, TEnh_b));
  chord.AddNote(CNote(61, TEnh_s));
  chord.AddNote(CNote(65, TEnh_n));
  chord.AddNote(CNote(68, TEnh_s));
  bool flag = true;
  chord.AdjustEnhOfChordNotesToRootScale(&flag);
  EXPECT_FALSE(flag);
  EXPECT_EQ(SpelledKeys(chord), "Db Db F Ab");
  EXPECT_EQ(Nrs(chord), (Longs{1, 61, 65, 68}));

  // Without a root the spellings stay.
  CChordHeavy rootless = ChordOfNoteNrs({61, 66});
  rootless.SetRootNoteWithoutSpecify(CNote_Undef);
  rootless.AdjustEnhOfChordNotesToRootScale(nullptr);
  EXPECT_EQ(SpelledKeys(rootless), "C# F#");
}

TEST(ChordRootSpelling, WrapIntervalOfTheNetwork) {
  CChordHeavy chord(12);
  chord.SetFromNoteNrSet(chord_test::NoteNrSet({48, 64}));
  EXPECT_EQ(Intvls(chord), (std::vector<int>{0, 4}));
  chord.SetWrapIntvlToNeuronalNetInputCount();
  EXPECT_EQ(chord.IntvlSet().mWrapIntvl, 24);
  EXPECT_EQ(Intvls(chord), (std::vector<int>{0, 16}));
}

}  // namespace
}  // namespace tessaloom
