#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::Chord;
using chord_test::ChordOfNoteNrs;
using chord_test::RawNote;
using Kind = TSignKeyTypeNoUndef;

const CSignKeyHeavy kCMajor(CKeyEnh_C, Kind::Major);
const CSignKeyHeavy kCMinor(CKeyEnh_C, Kind::Minor);
const CSignKeyHeavy kAMinor(CKeyEnh_A, Kind::Minor);

// ------------------------------------------------------------ membership

TEST(ChordInKey, MembershipCountsTheToneOfEveryInterval) {
  struct Case {
    const char* name;
    CChordHeavy chord;
    const CSignKeyHeavy& key;
    int in, notIn, notesNotIn;
    bool member;
  };
  const Case cases[] = {
      // The dominant of a minor key belongs to it by its major third, though
      // B is not in C natural minor; without a major third it does not.
      {"G7 in Cm", ChordOfNoteNrs({55, 59, 62, 65}), kCMinor, 3, 1, 1, true},
      {"Gm in Cm", ChordOfNoteNrs({55, 58, 62}), kCMinor, 3, 0, 0, false},
      {"G7 in C", ChordOfNoteNrs({55, 59, 62, 65}), kCMajor, 4, 0, 0, true},
      {"G B D F# in C", ChordOfNoteNrs({55, 59, 62, 66}), kCMajor, 3, 1, 1, false},
      {"E in Am", ChordOfNoteNrs({52, 56, 59}), kAMinor, 2, 1, 1, true},
      {"Bb in C", ChordOfNoteNrs({58, 62, 65}), kCMajor, 2, 1, 1, false},
      // An upper extension counts as its pitch class, not as the bass: the
      // high F# of C2 E2 G2 F#3 is out of C major.
      {"C add F# high", ChordOfNoteNrs({48, 52, 55, 66}), kCMajor, 3, 1, 1, false},
      {"C add D high", ChordOfNoteNrs({48, 52, 55, 62}), kCMajor, 4, 0, 0, true},
      // A slash bass outside the key.
      {"C/F#", CChordHeavy(CKeyEnh_C, CSemitones(0x91), CKeyEnh_Fis, 24), kCMajor, 3, 1, 1, false},
      // A chord without intervals belongs to every key; an undefined key holds
      // nothing.
      {"empty", CChordHeavy(), kCMajor, 0, 0, 0, true},
      {"C in undefined key", ChordOfNoteNrs({48, 52, 55}), CSignKeyHeavy_Undef, 0, 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.CountIntvlsInSignKey(c.key), c.in);
    EXPECT_EQ(c.chord.CountIntvlsNotInSignKey(c.key), c.notIn);
    EXPECT_EQ(c.chord.CountNotesNotInSignKey(c.key), c.notesNotIn);
    EXPECT_EQ(c.chord.IsInSignKeyRegardlessOfEnh(c.key), c.member);
  }
  // The major third counts only as 4 itself: a tenth (16) above a minor
  // triad on the fifth degree does not make it the dominant.
  EXPECT_FALSE(Chord(CKeyEnh_G, {0, 3, 7, 16}).IsInSignKeyRegardlessOfEnh(kCMinor));

  // A key whose root note number was written below -1 by hand is the key of
  // that number's key: -5 is G.
  CSignKeyHeavy handWritten(CKeyEnh_C, Kind::Major);
  handWritten.mRootNote.mNoteNr = -5;
  const CChordHeavy d = ChordOfNoteNrs({50, 54, 57});
  EXPECT_EQ(d.CountIntvlsInSignKey(handWritten), 3);
  EXPECT_TRUE(CChordLite(CKeyEnh_D, CKeyEnh_Undef, CSemitones(0x91)).IsInSignKeyRegardlessOfEnh(handWritten));
}

TEST(ChordInKey, DegreesOfRootAndBass) {
  const CChordHeavy slash(CKeyEnh_G, CSemitones(0x91), CKeyEnh_B, 24);
  EXPECT_EQ(slash.RootNoteDegreeNrInSignKey(kCMajor), 4);
  EXPECT_EQ(slash.BassNoteDegreeNrInSignKey(kCMajor), 6);
  EXPECT_EQ(slash.BassNoteDegreeNrInSignKey(kAMinor), 1);
  // F# is no degree of C major; undefined roots, chords without notes and
  // undefined keys give -1.
  EXPECT_EQ(ChordOfNoteNrs({54, 58, 61}).RootNoteDegreeNrInSignKey(kCMajor), -1);
  EXPECT_EQ(CChordHeavy().RootNoteDegreeNrInSignKey(kCMajor), -1);
  EXPECT_EQ(CChordHeavy().BassNoteDegreeNrInSignKey(kCMajor), -1);
  EXPECT_EQ(slash.RootNoteDegreeNrInSignKey(CSignKeyHeavy_Undef), -1);

  const CChordLite lite(CKeyEnh_G, CKeyEnh_B, CSemitones(0x91));
  EXPECT_EQ(lite.RootNoteDegreeNrInSignKey(kCMajor), 4);
  EXPECT_EQ(lite.BassNoteDegreeNrInSignKey(kCMajor), 6);
  EXPECT_EQ(CChordLite(CKeyEnh_G, CKeyEnh_Undef, CSemitones(0x91)).BassNoteDegreeNrInSignKey(kCMajor), -1);
  EXPECT_EQ(CChordLite_Undef.RootNoteDegreeNrInSignKey(kCMajor), -1);
}

// ------------------------------------------------------------ closeness

TEST(ChordInKey, ClosenessByBasicChordAndDistance) {
  struct Case {
    const char* name;
    CChordHeavy chord;
    const CSignKeyHeavy& key;
    int closeness;
  };
  const Case cases[] = {
      {"C in C", ChordOfNoteNrs({48, 52, 55}), kCMajor, 2},
      // The minor table gives 0 on the key's root, and Eb is not in the key.
      {"Cm in C", ChordOfNoteNrs({48, 51, 55}), kCMajor, -1},
      {"Dm in C", ChordOfNoteNrs({50, 53, 57}), kCMajor, 2},
      {"Bb in C", ChordOfNoteNrs({46, 50, 53}), kCMajor, -1},
      // In a minor key the major chord on the third and the fifth score 2;
      // the dominant's leading tone is out of the natural minor key.
      {"C in Am", ChordOfNoteNrs({48, 52, 55}), kAMinor, 2},
      {"E in Am", ChordOfNoteNrs({52, 56, 59}), kAMinor, 1},
      {"Bdim in Am", ChordOfNoteNrs({47, 50, 53}), kAMinor, 2},
      // No basic chord: the intervals in the key minus the others (C, D, F#).
      {"C D F#", ChordOfNoteNrs({48, 50, 54}), kCMajor, 1},
      // With no root distance the table gives nothing.
      {"C in undefined key", ChordOfNoteNrs({48, 52, 55}), CSignKeyHeavy_Undef, -3},
      {"undefined chord", CChordHeavy(), kCMajor, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.ClosenessToSignKey(c.key), c.closeness);
  }
}

// ------------------------------------------------------------ harmonic functions

TEST(ChordInKey, HarmonicFunctionCodesAndLabels) {
  CChordNamePrefs letters = CurrentChordNamePrefs;
  letters.mFunctionLetters = 1;
  struct Case {
    const char* name;
    CChordHeavy chord;
    const CSignKeyHeavy& key;
    int code;
    const char* letters;
    const char* roman;
  };
  const Case cases[] = {
      {"C in C", ChordOfNoteNrs({48, 52, 55}), kCMajor, 0, "T", "I"},
      {"Dm in C", ChordOfNoteNrs({50, 53, 57}), kCMajor, 3, "Sp", "IIm"},
      {"D in C", ChordOfNoteNrs({50, 54, 57}), kCMajor, 2, "DD / SP", "II"},
      {"Em in C", ChordOfNoteNrs({52, 55, 59}), kCMajor, 6, "Sp", "IIIm"},
      {"G7 in C", ChordOfNoteNrs({55, 59, 62, 65}), kCMajor, 9, "D", "V"},
      {"Gsus4 in C", ChordOfNoteNrs({55, 60, 62}), kCMajor, 9, "D", "V"},
      {"Am in C", ChordOfNoteNrs({57, 60, 64}), kCMajor, 12, "Tp", "VIm"},
      {"Bdim in C", ChordOfNoteNrs({59, 62, 65}), kCMajor, 14, "VIIdim##in minor", "VIIdim"},
      // The minor on the seventh degree has no function.
      {"Bm in C", ChordOfNoteNrs({59, 62, 66}), kCMajor, -1, "undef", "undef"},
      {"Am in Am", ChordOfNoteNrs({57, 60, 64}), kAMinor, 1, "t", "Im"},
      {"C in Am", ChordOfNoteNrs({48, 52, 55}), kAMinor, 5, "P", "III"},
      {"Cm in Am", ChordOfNoteNrs({48, 51, 55}), kAMinor, 6, "IIIm##in minor", "IIIm"},
      {"Dm in Am", ChordOfNoteNrs({50, 53, 57}), kAMinor, 8, "s", "IVm"},
      {"Em in Am", ChordOfNoteNrs({52, 55, 59}), kAMinor, 10, "d", "Vm"},
      {"F in Am", ChordOfNoteNrs({53, 57, 60}), kAMinor, 11, "sP = G", "VI"},
      {"Bdim in Am", ChordOfNoteNrs({59, 62, 65}), kAMinor, 4, "IIdim##", "IIdim"},
      {"C in undefined key", ChordOfNoteNrs({48, 52, 55}), CSignKeyHeavy_Undef, -1, "undef", "undef"},
      {"undefined chord", CChordHeavy(), kCMajor, -1, "undef", "undef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.HarmFuncIn(c.key), c.code);
    EXPECT_EQ(c.chord.HarmFuncName(c.key, letters), c.letters);
    EXPECT_EQ(c.chord.HarmFuncName(c.key, CurrentChordNamePrefs), c.roman);
    // The compact chord answers as its full chord.
    CChordLite lite;
    lite.SetFromChordHeavy(c.chord);
    EXPECT_EQ(lite.HarmFuncIn(c.key), c.code);
    EXPECT_EQ(lite.HarmFuncNameIn(c.key, letters), c.letters);
  }
}

// ------------------------------------------------------------ comparison and classification

TEST(ChordInKey, SameChordsExactlyAndHarmonically) {
  const CChordHeavy c = ChordOfNoteNrs({48, 52, 55});
  const CChordHeavy spread = ChordOfNoteNrs({48, 55, 64, 67});
  CChordHeavy respelled = c;
  respelled.SetFromNoteSet({CNote(48, TEnh_n), RawNote(52, TEnh_b), CNote(55, TEnh_n)});
  EXPECT_TRUE(c.IsExactlyTheSame(ChordOfNoteNrs({48, 52, 55})));
  EXPECT_FALSE(c.IsExactlyTheSame(respelled));
  EXPECT_FALSE(c.IsExactlyTheSame(spread));
  EXPECT_TRUE(c.IsHarmonicallyTheSame(respelled));
  EXPECT_TRUE(c.IsHarmonicallyTheSame(spread));
  // The same keys over another root (C6 and Am7) differ.
  const CChordHeavy c6 = ChordOfNoteNrs({48, 52, 55, 57});
  CChordHeavy am7 = c6;
  am7.SetRootNoteInCompingRange(CNote(57, TEnh_n));
  EXPECT_FALSE(c6.IsHarmonicallyTheSame(am7));
  EXPECT_TRUE(CChordHeavy().IsHarmonicallyTheSame(CChordHeavy(12)));
}

TEST(ChordInKey, NarrowChords) {
  EXPECT_TRUE(CChordHeavy().IsNarrowChord());
  EXPECT_TRUE(ChordOfNoteNrs({48, 52, 55, 60}).IsNarrowChord());
  EXPECT_FALSE(ChordOfNoteNrs({48, 52, 61}).IsNarrowChord());
}

TEST(ChordInKey, XGChordTypeNumbers) {
  struct Case {
    std::initializer_list<int> intervals;
    int number;
  };
  const Case cases[] = {
      {{0, 4, 7}, 0},         {{0, 4, 7, 9}, 1},       {{0, 4, 7, 11}, 2},      {{0, 4, 6, 7, 11}, 3},
      {{0, 2, 4, 7}, 4},      {{0, 2, 4, 7, 11}, 5},   {{0, 2, 4, 7, 9}, 6},    {{0, 4, 8}, 7},
      {{0, 3, 7}, 8},         {{0, 3, 7, 9}, 9},       {{0, 3, 7, 10}, 10},     {{0, 3, 6, 10}, 11},
      {{0, 2, 3, 7}, 12},     {{0, 2, 3, 7, 10}, 13},  {{0, 3, 5, 7, 10}, 14},  {{0, 3, 7, 11}, 15},
      {{0, 2, 3, 7, 11}, 16}, {{0, 3, 6}, 17},         {{0, 3, 6, 9}, 18},      {{0, 4, 7, 10}, 19},
      {{0, 5, 7, 10}, 20},    {{0, 4, 6, 10}, 21},     {{0, 2, 4, 7, 10}, 22},  {{0, 4, 6, 7, 10}, 23},
      {{0, 4, 7, 9, 10}, 24}, {{0, 1, 4, 7, 10}, 25},  {{0, 4, 7, 8, 10}, 26},  {{0, 3, 4, 7, 10}, 27},
      {{0, 4, 8, 11}, 28},    {{0, 4, 8, 10}, 29},     {{0}, 30},               {{0, 7}, 31},
      {{0, 5, 7}, 32},        {{0, 2, 7}, 33},
      // No exact row: by the basic chord. A ninth cached as 14 is no 2.
      {{0, 4, 7, 14}, 0},     {{0, 3, 7, 14}, 8},      {{0, 4, 8, 14}, 7},      {{0, 3, 6, 14}, 17},
      {{0, 5, 7, 14}, 32},    {{0, 2, 7, 14}, 33},     {{0, 7, 19}, 31},        {{0, 1}, 34},
  };
  for (const Case& c : cases) {
    const CChordHeavy chord = Chord(CKeyEnh_D, c.intervals);
    EXPECT_EQ(chord.XGChordIx(), c.number) << testing::PrintToString(chord_test::Intvls(chord));
  }
}

TEST(ChordInKey, QuantizationAndChordKeysThroughTheCompactChord) {
  const CChordHeavy chords[] = {ChordOfNoteNrs({50, 53, 57, 60}), ChordOfNoteNrs({4, 48, 55}), CChordHeavy()};
  for (const CChordHeavy& chord : chords) {
    CChordLite lite;
    lite.SetFromChordHeavy(chord);
    for (long n : {-1L, 0L, 51L, 61L, 127L, 255L}) {
      for (TQuantizeDirection dir : {TQuantizeDirection_ClosestPreferRight, TQuantizeDirection_Left}) {
        EXPECT_EQ(chord.QuantizeToChord(n, dir), lite.QuantizeToChord(n, dir));
        EXPECT_EQ(chord.QuantizeToBasicChord(n, dir), lite.QuantizeToBasicChord(n, dir));
      }
    }
    for (int k : {0, 5, 11, 15}) {
      EXPECT_EQ(chord.ChordKeyNrFromKeyNr(k), lite.ChordKeyNrFromKeyNr(k));
      EXPECT_EQ(chord.KeyNrFromChordKeyNr(k), lite.KeyNrFromChordKeyNr(k));
    }
  }
  // Dm7: C is a minor seventh above D.
  EXPECT_EQ(ChordOfNoteNrs({50, 53, 57, 60}).ChordKeyNrFromKeyNr(0), 10);
  EXPECT_EQ(ChordOfNoteNrs({50, 53, 57, 60}).QuantizeToChord(63, TQuantizeDirection_ClosestPreferRight), 62);
}

// ------------------------------------------------------------ compact chords

TEST(ChordInKey, CompactChordMembershipByItsKind) {
  struct Case {
    const char* name;
    CKeyEnh root;
    std::uint64_t mask;
    const CSignKeyHeavy& key;
    bool member;
  };
  const Case cases[] = {
      // Major, augmented and dominant seventh chords need only their root.
      {"E in Am", CKeyEnh_E, 0x091, kAMinor, true},
      {"Eaug in Am", CKeyEnh_E, 0x111, kAMinor, true},
      {"D7 in C", CKeyEnh_D, 0x491, kCMajor, true},
      {"Dm in C", CKeyEnh_D, 0x089, kCMajor, true},
      {"Ebm in Cm", CKeyEnh_Eb, 0x089, kCMinor, false},
      {"Dm7 in C", CKeyEnh_D, 0x489, kCMajor, true},
      {"Em7 in Am", CKeyEnh_E, 0x489, kAMinor, true},
      {"Am(maj7) in Am", CKeyEnh_A, 0x889, kAMinor, false},
      {"Fmaj7 in C", CKeyEnh_F, 0x891, kCMajor, true},
      {"Gmaj7 in C", CKeyEnh_G, 0x891, kCMajor, false},
      {"Bdim in C", CKeyEnh_B, 0x049, kCMajor, true},
      {"Ddim in C", CKeyEnh_D, 0x049, kCMajor, false},
      {"B5 in C", CKeyEnh_B, 0x081, kCMajor, false},
      {"Dsus2 in C", CKeyEnh_D, 0x085, kCMajor, true},
      {"Fsus2 in C", CKeyEnh_F, 0x085, kCMajor, true},
      {"Bsus4 in C", CKeyEnh_B, 0x0A1, kCMajor, false},
      // Other masks: the fifth, and the minor seventh with it.
      {"Dm6 in C", CKeyEnh_D, 0x289, kCMajor, true},
      {"Bm7b5 in C", CKeyEnh_B, 0x449, kCMajor, true},
      {"B9 in C", CKeyEnh_B, 0x495, kCMajor, false},
      {"G9 in C", CKeyEnh_G, 0x495, kCMajor, true},
      {"Bb9 in C", CKeyEnh_Bb, 0x495, kCMajor, false},
      // Never: no root, the lone root, a root outside the key, no key.
      {"no root", CKeyEnh_Undef, 0x091, kCMajor, false},
      {"lone root", CKeyEnh_C, 0x001, kCMajor, false},
      {"F# in C", CKeyEnh_Fis, 0x091, kCMajor, false},
      {"C in undefined key", CKeyEnh_C, 0x091, CSignKeyHeavy_Undef, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CChordLite(c.root, CKeyEnh_Undef, CSemitones(c.mask)).IsInSignKeyRegardlessOfEnh(c.key), c.member);
  }
}

TEST(ChordInKey, CompactChordInCompactKeySignature) {
  const CChordLite dm(CKeyEnh_D, CKeyEnh_Undef, CSemitones(0x089));
  EXPECT_TRUE(dm.IsInSignKeyRegardlessOfEnh(CSignKeyLite(CKeyEnh_C, TSignKeyType::Major)));
  EXPECT_TRUE(dm.IsInSignKeyRegardlessOfEnh(CSignKeyLite(CKeyEnh_A, TSignKeyType::Minor)));
  EXPECT_FALSE(dm.IsInSignKeyRegardlessOfEnh(CSignKeyLite(CKeyEnh_A, TSignKeyType::Major)));
  // An undefined kind on a defined root counts as major: Dm is in C, not in
  // A.
  EXPECT_TRUE(dm.IsInSignKeyRegardlessOfEnh(CSignKeyLite(CKeyEnh_C, TSignKeyType::Undef)));
  EXPECT_FALSE(dm.IsInSignKeyRegardlessOfEnh(CSignKeyLite(CKeyEnh_A, TSignKeyType::Undef)));
  EXPECT_FALSE(dm.IsInSignKeyRegardlessOfEnh(CSignKeyLite_Undef));
}

// The count of tones in a key, read as its definition reads: the tone of
// each cached interval is the first note of the interval's pitch class above
// the root, else the lowest note; it counts when its degree in the key is not
// -1.
int TonesInKeyByDegrees(CChordHeavy const& chord, CSignKeyHeavy const& key) {
  int count = 0;
  const int root = chord.RootKeyEnh().mKeyNr;
  for (int v : chord.IntvlSet()) {
    CNote tone = chord.Notes().empty() ? CNote_Undef : *chord.Notes().begin();
    for (CNote const& note : chord.Notes()) {
      if (root != 15 && v >= 0 && AbsKeyIntvlFromTo(root, note.KeyNr()) == v % 12) {
        tone = note;
        break;
      }
    }
    count += key.NoteToDegreeNr(tone) >= 0;
  }
  return count;
}

// Every mask on two roots, close (as a compact chord makes it) and spread
// over the octave above a low root, against the 24 keys.
TEST(ChordInKey, TonesInKeyOverEveryMask) {
  std::vector<CSignKeyHeavy> keys;
  for (int k = 0; k < 12; ++k) {
    keys.emplace_back(k, Kind::Major);
    keys.emplace_back(k, Kind::Minor);
  }
  for (std::uint64_t mask = 0; mask < 4096; ++mask) {
    for (int root : {0, 7}) {
      CMySet<unsigned char> spread{static_cast<unsigned char>(36 + root)};
      for (int i = 0; i < 12; ++i) {
        if ((mask >> i) & 1u) spread.insert(static_cast<unsigned char>(48 + root + i));
      }
      CChordHeavy wide;
      wide.SetFromNoteNrSet(spread);
      const CChordHeavy chords[] = {
          CChordLite(CKeyEnh(root, TEnh_Undef), CKeyEnh_Undef, CSemitones(mask)).ToChordHeavy(24), wide};
      for (CChordHeavy const& chord : chords) {
        for (CSignKeyHeavy const& key : keys) {
          ASSERT_EQ(chord.CountIntvlsInSignKey(key), TonesInKeyByDegrees(chord, key)) << mask << " " << root;
          int notesOut = 0;
          for (CNote const& note : chord.Notes()) notesOut += key.NoteToDegreeNr(note) < 0;
          ASSERT_EQ(chord.CountNotesNotInSignKey(key), notesOut);
        }
      }
    }
  }
}

// The compact key signature's keys are read without building the full key
// signature: the same answers over every chord mask and every kind.
TEST(ChordInKey, CompactKeySignatureAnswersAsItsFullKeySignature) {
  const TSignKeyType kinds[] = {TSignKeyType::Undef, TSignKeyType::Major, TSignKeyType::Minor,
                                static_cast<TSignKeyType>(3)};
  const auto same = [](CChordLite const& chord, CSignKeyLite const& key) {
    const Kind kind = key.mSignKeyType == TSignKeyType::Minor ? Kind::Minor : Kind::Major;
    return chord.IsInSignKeyRegardlessOfEnh(key) ==
           chord.IsInSignKeyRegardlessOfEnh(CSignKeyHeavy(key.mRootKeyEnh, kind));
  };
  for (std::uint64_t mask = 0; mask < 4096; ++mask) {
    for (int root = 0; root < 12; ++root) {
      for (TSignKeyType kind : kinds) {
        ASSERT_TRUE(same(CChordLite(CKeyEnh(root, TEnh_Undef), CKeyEnh_Undef, CSemitones(mask)),
                         CSignKeyLite(CKeyEnh_Eb, kind)))
            << mask << " " << root;
      }
    }
  }
  for (int keyRoot : {0, 1, 6, 11, 12, 15, -1, 255}) {
    for (int root = 0; root < 12; ++root) {
      const CChordLite chord(CKeyEnh(root, TEnh_Undef), CKeyEnh_Undef, CSemitones(0x489));
      EXPECT_TRUE(same(chord, CSignKeyLite(CKeyEnh(keyRoot, TEnh_n), TSignKeyType::Minor))) << keyRoot;
    }
  }
}

}  // namespace
}  // namespace tessaloom
