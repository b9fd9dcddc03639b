#include "tessaloom/theory/chord_lite.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_types.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::Nrs;
using chord_test::RawNote;

constexpr CSemitones Mask(std::uint64_t word) { return CSemitones(word); }

CChordLite Lite(CKeyEnh root, std::uint64_t mask, CKeyEnh bass = CKeyEnh_Undef) { return {root, bass, Mask(mask)}; }

std::string Json(CChordLite const& chord) {
  std::ostringstream os;
  chord.AppendJSONString(os);
  return os.str();
}

CChordLite FromJson(std::string const& text) {
  const auto doc = platform::JsonDocument::Parse(text);
  EXPECT_TRUE(doc.IsValid()) << text;
  return CChordLite::FromDictionary(doc.Root());
}

// An analysis-style record that extends the compact chord.
struct Extended : CChordLite {
  int mExtra = 0;
};

// ------------------------------------------------------------ states

TEST(CChordLite, ConstantsAndStates) {
  EXPECT_EQ(CChordLite(), CChordLite_Undef);
  const CChordLite* all[] = {&CChordLite_Undef, &CChordLite_NoChordYield, &CChordLite_NoChordForce};
  for (const CChordLite* chord : all) {
    EXPECT_TRUE(chord->IsUndef());
    EXPECT_FALSE(chord->HasBassNote());
    EXPECT_EQ(chord->mSemitones, CSemitones_Undef);
    EXPECT_EQ(chord->mReservedFlag, 0);
  }
  EXPECT_NE(CChordLite_Undef, CChordLite_NoChordYield);
  EXPECT_NE(CChordLite_NoChordYield, CChordLite_NoChordForce);
  EXPECT_TRUE(CChordLite_NoChordYield.IsNoChordYield());
  EXPECT_FALSE(CChordLite_NoChordYield.IsNoChordForce());
  EXPECT_TRUE(CChordLite_NoChordForce.IsNoChordForce());

  // The setters change the root only.
  CChordLite chord = Lite(CKeyEnh_D, 0x89, CKeyEnh_F);
  chord.SetNoChordForce();
  EXPECT_EQ(chord, Lite(CKeyEnh(15, TEnh_b), 0x89, CKeyEnh_F));
  chord.SetNoChordYield();
  EXPECT_TRUE(chord.IsNoChordYield());
  chord.SetUndef();
  EXPECT_EQ(chord.mRootKeyEnh, CKeyEnh_Undef);
  EXPECT_EQ(chord.mSemitones, Mask(0x89));

  EXPECT_TRUE(Lite(CKeyEnh_C, 0x91, CKeyEnh_E).IsSlashChord());
  EXPECT_TRUE(Lite(CKeyEnh_C, 0x91, CKeyEnh_Bis).IsSlashChord());
  EXPECT_FALSE(Lite(CKeyEnh_C, 0x91, CKeyEnh_C).IsSlashChord());
  EXPECT_FALSE(Lite(CKeyEnh_C, 0x91).IsSlashChord());
  EXPECT_FALSE(Lite(CKeyEnh_Undef, 0x91, CKeyEnh_E).IsSlashChord());
}

TEST(CChordLite, ComparisonsSeeTheFieldsTheyName) {
  const CChordLite base = Lite(CKeyEnh_Cis, 0x91, CKeyEnh_E);
  CChordLite respelled = Lite(CKeyEnh_Db, 0x91, CKeyEnh_Fb);
  CChordLite otherMask = Lite(CKeyEnh_D, 0x91);
  CChordLite turned = base;
  turned.mRootKeyDirection = TKeyDirection_Up;
  turned.mReservedFlag = 1;

  EXPECT_TRUE(base.EqualExceptRootAndBass(otherMask));
  EXPECT_FALSE(base.EqualExceptRootAndBass(Lite(CKeyEnh_Cis, 0x89, CKeyEnh_E)));
  EXPECT_TRUE(base.EqualWithoutEnh(respelled));
  EXPECT_FALSE(base.EqualWithoutDir(respelled));
  EXPECT_TRUE(base.EqualWithoutDir(turned));
  EXPECT_TRUE(base == turned);
  EXPECT_FALSE(base.EqualIncludingDir(turned));
  turned.mRootKeyDirection = TKeyDirection_Closest;
  turned.mBassKeyDirection = TKeyDirection_Down;
  EXPECT_FALSE(base.EqualIncludingDir(turned));
  EXPECT_TRUE(base != respelled);

  // Root key, root spelling (sharp first), bass key, bass spelling, mask.
  const std::vector<CChordLite> ascending = {
      Lite(CKeyEnh_C, 0xFFF),
      Lite(CKeyEnh_Cis, 0x91, CKeyEnh_E),
      Lite(CKeyEnh_Cis, 0x91, CKeyEnh_Fb),
      Lite(CKeyEnh_Cis, 0x89, CKeyEnh_Undef),
      Lite(CKeyEnh_Cis, 0x91, CKeyEnh_Undef),
      Lite(CKeyEnh_Db, 0x01),
      Lite(CKeyEnh_Undef, 0),
  };
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
    }
  }
  // Directions and flag take no part in the order.
  EXPECT_FALSE(base < turned);
  EXPECT_FALSE(turned < base);
}

TEST(CChordLite, DerivedRecordsCompareAndAssignTheirChordOnly) {
  Extended a, b;
  static_cast<CChordLite&>(a) = Lite(CKeyEnh_G, 0x491);
  static_cast<CChordLite&>(b) = Lite(CKeyEnh_G, 0x491);
  a.mExtra = 1;
  b.mExtra = 2;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetChordHashCode(), b.GetChordHashCode());
  a.SetFromChordHeavy(Lite(CKeyEnh_A, 0x89).ToChordHeavy(24));
  EXPECT_EQ(a.mExtra, 1);
  EXPECT_EQ(static_cast<CChordLite const&>(a), Lite(CKeyEnh_A, 0x89));
}

// ------------------------------------------------------------ basic chord and intervals

TEST(CChordLite, BasicChordOfTheMaskAndTheBass) {
  struct Case {
    std::uint64_t mask;
    CKeyEnh bass;
    TBasicChord kind;
    TBasicChord forNaming;
  };
  const Case cases[] = {
      {0x091, CKeyEnh_Undef, bc_maj, bc_maj},
      {0x491, CKeyEnh_Undef, bc_maj, bc_maj},
      // C E G#: augmented; with G in the mask major; G in the bass alone
      // makes it augmented again, another bass major.
      {0x111, CKeyEnh_Undef, bc_aug, bc_aug},
      {0x191, CKeyEnh_Undef, bc_maj, bc_maj},
      {0x111, CKeyEnh_G, bc_aug, bc_aug},
      {0x111, CKeyEnh_E, bc_aug, bc_aug},
      {0x191, CKeyEnh_E, bc_maj, bc_maj},
      {0x089, CKeyEnh_Undef, bc_min, bc_min},
      // Half-diminished: diminished with the bass a chord tone or absent,
      // minor when named; a lone G in the bass makes it diminished, any
      // other lone bass keeps it so.
      {0x449, CKeyEnh_Undef, bc_dim, bc_min},
      {0x449, CKeyEnh_Eb, bc_dim, bc_min},
      {0x449, CKeyEnh_G, bc_dim, bc_min},
      {0x4C9, CKeyEnh_Undef, bc_min, bc_min},
      {0x4C9, CKeyEnh_A, bc_min, bc_min},
      {0x049, CKeyEnh_Undef, bc_dim, bc_dim},
      {0x249, CKeyEnh_Undef, bc_dim, bc_dim},
      // A minor third without fifth: minor, none with the sixth, minor again
      // over a lone A-flat bass.
      {0x009, CKeyEnh_Undef, bc_min, bc_min},
      {0x109, CKeyEnh_Undef, bc_none, bc_none},
      {0x109, CKeyEnh_Ab, bc_none, bc_none},
      {0x009, CKeyEnh_Ab, bc_min, bc_min},
      {0x109, CKeyEnh_D, bc_none, bc_none},
      {0x109, CKeyEnh_Eb, bc_none, bc_none},
      {0x0A1, CKeyEnh_Undef, bc_sus4, bc_sus4},
      {0x085, CKeyEnh_Undef, bc_sus2, bc_sus2},
      {0x0A5, CKeyEnh_Undef, bc_sus4, bc_sus4},
      {0x081, CKeyEnh_Undef, bc_power, bc_power},
      {0x080, CKeyEnh_Undef, bc_none, bc_none},
      {0x001, CKeyEnh_Undef, bc_none, bc_none},
      {0x000, CKeyEnh_Undef, bc_none, bc_none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask << " bass " << std::dec << c.bass.mKeyNr);
    const CChordLite chord = Lite(CKeyEnh_C, c.mask, c.bass);
    EXPECT_EQ(chord.BasicChord(), c.kind);
    EXPECT_EQ(chord.BasicChordForNaming(), c.forNaming);
  }

  const CChordLite ninth = Lite(CKeyEnh_C, 0x495);
  EXPECT_EQ(ninth.BasicChordSemitones(), Mask(0x091));
  EXPECT_EQ(ninth.OptionsSemitones(), Mask(0x404));
  EXPECT_TRUE(ninth.HasBasicChordIntvl(4));
  EXPECT_FALSE(ninth.HasBasicChordIntvl(2));
  EXPECT_TRUE(ninth.HasOptionsIntvl(2));
  EXPECT_FALSE(ninth.HasOptionsIntvl(4));
  EXPECT_FALSE(ninth.HasOptionsIntvl(12));
  EXPECT_FALSE(ninth.HasOptionsIntvl(-1));
  // Without a kind every tone is an option.
  EXPECT_EQ(Lite(CKeyEnh_C, 0x109).OptionsSemitones(), Mask(0x109));
}

TEST(CChordLite, BassQueries) {
  // A over E: the bass lies 7 above the root in every bass query.
  const CChordLite aOverE = Lite(CKeyEnh_A, 0x091, CKeyEnh_E);
  EXPECT_EQ(aOverE.KeyIntvlFromRootToBass(), -5);
  EXPECT_EQ(aOverE.AbsKeyIntvlFromRootToBass(), 7);
  EXPECT_EQ(aOverE.SmallestKeyIntvlBetweenRootAndBass(), -5);
  EXPECT_EQ(aOverE.KeyDistanceBetweenRootAndBass(), 5);
  EXPECT_FALSE(aOverE.BassKeyEnhHasIntvlAlone());
  EXPECT_FALSE(aOverE.BassKeyEnhHasThisIntvlAlone(7));
  EXPECT_TRUE(aOverE.HasIntvlButNotInBassKeyEnhAlone(7));

  // C over D: a bass of its own, outside the mask.
  const CChordLite cOverD = Lite(CKeyEnh_C, 0x091, CKeyEnh_D);
  EXPECT_TRUE(cOverD.BassKeyEnhHasIntvlAlone());
  EXPECT_TRUE(cOverD.BassKeyEnhHasThisIntvlAlone(2));
  EXPECT_FALSE(cOverD.BassKeyEnhHasThisIntvlAlone(4));
  EXPECT_FALSE(cOverD.HasIntvlButNotInBassKeyEnhAlone(2));
  EXPECT_EQ(Lite(CKeyEnh_C, 0x91, CKeyEnh_B).SmallestKeyIntvlBetweenRootAndBass(), -1);
  EXPECT_EQ(Lite(CKeyEnh_C, 0x91, CKeyEnh_Fis).SmallestKeyIntvlBetweenRootAndBass(), -6);

  for (const CChordLite& undefined : {Lite(CKeyEnh_C, 0x91), Lite(CKeyEnh_Undef, 0x91, CKeyEnh_E)}) {
    EXPECT_EQ(undefined.KeyIntvlFromRootToBass(), -129);
    EXPECT_EQ(undefined.AbsKeyIntvlFromRootToBass(), -129);
    EXPECT_EQ(undefined.SmallestKeyIntvlBetweenRootAndBass(), -129);
    EXPECT_EQ(undefined.KeyDistanceBetweenRootAndBass(), -129);
    EXPECT_TRUE(undefined.BassKeyEnhHasIntvlAlone());
  }
  EXPECT_FALSE(Lite(CKeyEnh_C, 0x91).HasIntvlButNotInBassKeyEnhAlone(12));
}

TEST(CChordLite, QuantizationAndChordKeyNumbers) {
  const CChordLite cMajor = Lite(CKeyEnh_C, 0x091);
  EXPECT_EQ(cMajor.QuantizeToChord(61, TQuantizeDirection_ClosestPreferRight), 60);
  EXPECT_EQ(cMajor.QuantizeToChord(61, TQuantizeDirection_Right), 64);
  EXPECT_EQ(cMajor.QuantizeToChord(61, TQuantizeDirection_Left), 60);
  for (auto dir : {TQuantizeDirection_ClosestPreferRight, TQuantizeDirection_ClosestPreferLeft,
                   TQuantizeDirection_Right, TQuantizeDirection_Left}) {
    EXPECT_EQ(cMajor.QuantizeToChord(60, dir), 60);
    EXPECT_EQ(cMajor.QuantizeToChord(-1, dir), -1);
    EXPECT_EQ(cMajor.QuantizeToChord(255, dir), 255);
    EXPECT_EQ(Lite(CKeyEnh_Undef, 0x91).QuantizeToChord(61, dir), 61);
    EXPECT_EQ(Lite(CKeyEnh_C, 0).QuantizeToChord(61, dir), 61);
  }
  // Relative to the root: A minor over 70 (B flat) goes up to C or down to A.
  const CChordLite aMinor = Lite(CKeyEnh_A, 0x089);
  EXPECT_EQ(aMinor.QuantizeToChord(70, TQuantizeDirection_Right), 72);
  EXPECT_EQ(aMinor.QuantizeToChord(70, TQuantizeDirection_Left), 69);
  // At the ends of the range the result may leave 0..127, never overflow.
  EXPECT_EQ(cMajor.QuantizeToChord(127, TQuantizeDirection_Right), 127);
  EXPECT_EQ(cMajor.QuantizeToChord(125, TQuantizeDirection_Right), 127);
  EXPECT_EQ(Lite(CKeyEnh_C, 0x001).QuantizeToChord(125, TQuantizeDirection_Right), 132);
  EXPECT_EQ(Lite(CKeyEnh_C, 0x001).QuantizeToChord(LONG_MAX, TQuantizeDirection_Right), LONG_MAX);
  EXPECT_EQ(Lite(CKeyEnh_C, 0x001).QuantizeToChord(LONG_MIN, TQuantizeDirection_Left), LONG_MIN);
  // The basic chord alone: the ninth of C9 is no target.
  EXPECT_EQ(Lite(CKeyEnh_C, 0x495).QuantizeToChord(62, TQuantizeDirection_Right), 62);
  EXPECT_EQ(Lite(CKeyEnh_C, 0x495).QuantizeToBasicChord(62, TQuantizeDirection_Right), 64);
  EXPECT_EQ(cMajor._QuantizeToSemitones(62, TQuantizeDirection_Left, Mask(0x001)), 60);

  const CChordLite d = Lite(CKeyEnh_D, 0x091);
  EXPECT_EQ(d.ChordKeyNrFromKeyNr(0), 10);
  EXPECT_EQ(d.ChordKeyNrFromKeyNr(2), 0);
  EXPECT_EQ(d.KeyNrFromChordKeyNr(10), 0);
  EXPECT_EQ(d.KeyNrFromChordKeyNr(7), 9);
  EXPECT_EQ(d.ChordKeyNrFromKeyNr(15), 15);
  EXPECT_EQ(d.KeyNrFromChordKeyNr(15), 15);
  EXPECT_EQ(CChordLite_Undef.ChordKeyNrFromKeyNr(3), 15);
  EXPECT_EQ(CChordLite_Undef.KeyNrFromChordKeyNr(3), 15);
  EXPECT_EQ(d.ChordKeyNrFromKeyNr(INT_MIN), 2);
}

// ------------------------------------------------------------ conversion

TEST(CChordLite, ToChordHeavy) {
  EXPECT_EQ(CChordLite_NoChordForce.ToChordHeavy(24), CChordHeavy_NoChordForce);
  EXPECT_EQ(CChordLite_NoChordYield.ToChordHeavy(12), CChordHeavy_NoChordYield);
  EXPECT_EQ(CChordLite_NoChordYield.ToChordHeavy(12).IntvlSet().mWrapIntvl, 24);
  const CChordHeavy undefined = CChordLite_Undef.ToChordHeavy(36);
  EXPECT_TRUE(undefined.Notes().empty());
  EXPECT_TRUE(undefined.IsUndef());
  EXPECT_EQ(undefined.IntvlSet().mWrapIntvl, 36);

  // Root in the comping window, a note per mask bit, the bass in octave -1.
  const CChordHeavy am7OverG = Lite(CKeyEnh_A, 0x489, CKeyEnh_G).ToChordHeavy(24);
  EXPECT_EQ(am7OverG.RootNote(), CNote(57, TEnh_n));
  EXPECT_EQ(Nrs(am7OverG), (std::vector<long>{7, 57, 60, 64, 67}));
  EXPECT_EQ(am7OverG.BasicChord(), bc_min);
  // Without a bass the lowest note is the root.
  EXPECT_EQ(Nrs(Lite(CKeyEnh_Eb, 0x091).ToChordHeavy(24)), (std::vector<long>{63, 67, 70}));
  EXPECT_EQ(Lite(CKeyEnh_Eb, 0x091).ToChordHeavy(24).RootNote(), CNote(63, TEnh_b));
}

TEST(CChordLite, SetFromChordHeavy) {
  CChordLite chord;
  chord.mRootKeyDirection = TKeyDirection_Down;
  chord.mReservedFlag = 7;

  // The root's key in the bass octave is no bass of its own.
  CChordHeavy cMajor(CKeyEnh_C, CSemitones(0x091), CKeyEnh_C, 24);
  chord.SetFromChordHeavy(cMajor);
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x091));
  EXPECT_EQ(chord.mRootKeyDirection, TKeyDirection_Down);
  EXPECT_EQ(chord.mReservedFlag, 7);

  // A bass that is a chord tone stays in the mask; one sounding only in the
  // bass does not.
  chord.SetFromChordHeavy(CChordHeavy(CKeyEnh_C, CSemitones(0x091), CKeyEnh_E, 24));
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x091, CKeyEnh_E));
  chord.SetFromChordHeavy(CChordHeavy(CKeyEnh_C, CSemitones(0x091), CKeyEnh_D, 24));
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x091, CKeyEnh_D));
  // The root's key spelled otherwise is a bass; left unspelled it is the
  // root.
  chord.SetFromChordHeavy(CChordHeavy(CKeyEnh_C, CSemitones(0x091), CKeyEnh_Bis, 24));
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x091, CKeyEnh_Bis));
  chord.SetFromChordHeavy(CChordHeavy(CKeyEnh_C, CSemitones(0x091), CKeyEnh(0, TEnh_Undef), 24));
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x091));

  // A lowest note above the bass octave is no bass, whatever its key.
  CChordHeavy firstInversion;
  for (long n : {64, 67, 72}) firstInversion.AddNote(CNote(n, TEnh_n));
  firstInversion.SetRootNoteWithoutSpecify(CNote(72, TEnh_n));
  chord.SetFromChordHeavy(firstInversion);
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x091));

  // Wide voicings fold into the mask, bit 0 always set.
  CChordHeavy wide;
  for (long n : {36, 52, 58, 62}) wide.AddNote(CNote(n, TEnh_n));
  chord.SetFromChordHeavy(wide);
  EXPECT_EQ(chord, Lite(CKeyEnh_C, 0x415));

  // No root: the mask stays as it was.
  chord = Lite(CKeyEnh_D, 0x089);
  chord.SetFromChordHeavy(CChordHeavy_NoChordYield);
  EXPECT_EQ(chord, Lite(CKeyEnh(15, TEnh_bb), 0x089));
}

TEST(CChordLite, EveryTableChordOnEveryRootAndBassComesBackFromItsFullChord) {
  for (const CKeyEnh& root : CKeyEnh_AllUpToOneAccidental) {
    for (const CChordType& row : s_chordTypes.mBuiltIn) {
      const CSemitones mask = row.mIntvlSet.ToSemitones();
      for (int bass = -1; bass < 12; ++bass) {
        // Transposition may leave a spelling the key cannot have; a note
        // makes it one it can.
        const CKeyEnh bassKey = bass < 0 ? CKeyEnh_Undef : CNote(root + bass, -1).KeyEnh();
        if (bassKey == root) continue;
        const CChordLite lite(root, bassKey, mask);
        CChordLite back;
        back.SetFromChordHeavy(lite.ToChordHeavy(24));
        ASSERT_EQ(back, lite) << row.mName << " on " << root.TraceBriefString() << " bass " << bass;
      }
    }
  }
}

// ------------------------------------------------------------ hash codes

TEST(CChordLite, HashCodes) {
  // mask + root key << 24 + root spelling << 28 + bass key << 32 + bass
  // spelling << 36.
  EXPECT_EQ(Lite(CKeyEnh_C, 0x091).GetChordHashCode(), 0x91LL + (2LL << 28) + (15LL << 32) + (7LL << 36));
  EXPECT_EQ(Lite(CKeyEnh_Bb, 0x499, CKeyEnh_D).GetChordHashCode(),
            0x499LL + (10LL << 24) + (1LL << 28) + (2LL << 32) + (2LL << 36));
  EXPECT_EQ(CChordLite_Undef.GetChordHashCode(), (15LL << 24) + (7LL << 28) + (15LL << 32) + (7LL << 36));
  // A triple flat subtracts.
  EXPECT_EQ(Lite(CKeyEnh_Dbbb, 0x091).GetChordHashCode(), 0x91LL + (11LL << 24) - (1LL << 28) + (15LL << 32) +
                                                               (7LL << 36));

  // Every key with every spelling it can have comes back, the directions
  // and the flag untouched.
  const TEnh spellings[] = {TEnh_bb, TEnh_b, TEnh_n, TEnh_s, TEnh_ss, TEnh_sss, TEnh_Undef};
  for (int key = 0; key < 12; ++key) {
    for (TEnh enh : spellings) {
      if (enh != TEnh_Undef && !IsSensefulEnhForKeyNr(key, enh)) continue;
      const CChordLite chord = Lite(CKeyEnh(key, enh), 0xFFF, CKeyEnh(key, enh));
      CChordLite back;
      back.mBassKeyDirection = TKeyDirection_Up;
      back.mReservedFlag = 3;
      back.SetFromChordHashCode(chord.GetChordHashCode());
      EXPECT_EQ(back, chord) << key << " " << static_cast<int>(enh);
      EXPECT_EQ(back.mBassKeyDirection, TKeyDirection_Up);
      EXPECT_EQ(back.mReservedFlag, 3);
    }
  }
  for (const CChordLite* special : {&CChordLite_Undef, &CChordLite_NoChordYield, &CChordLite_NoChordForce}) {
    CChordLite back;
    back.SetFromChordHashCode(special->GetChordHashCode());
    EXPECT_EQ(back, *special);
  }
  // A triple flat does not survive.
  CChordLite back;
  back.SetFromChordHashCode(Lite(CKeyEnh_Dbbb, 0x091).GetChordHashCode());
  EXPECT_NE(back, Lite(CKeyEnh_Dbbb, 0x091));
}

TEST(CChordLite, DamagedHashCodesReadAsUndefinedFields) {
  struct Case {
    std::uint64_t code;
    CChordLite expected;
  };
  const Case cases[] = {
      // Mask bits above 11 are dropped.
      {0xFFFFFFULL | (2ULL << 28) | (15ULL << 32) | (7ULL << 36), Lite(CKeyEnh_C, 0xFFF)},
      // Key 12..14: the whole key is undefined.
      {0x91ULL | (13ULL << 24) | (2ULL << 28) | (14ULL << 32) | (1ULL << 36), Lite(CKeyEnh_Undef, 0x91)},
      // Spelling 6, 8..15 or one the key cannot have: 7.
      {0x91ULL | (6ULL << 28) | (4ULL << 32) | (9ULL << 36), Lite(CKeyEnh(0, TEnh_Undef), 0x91, CKeyEnh(4, TEnh_Undef))},
      {0x91ULL | (1ULL << 24) | (2ULL << 28) | (15ULL << 32) | (3ULL << 36), Lite(CKeyEnh(1, TEnh_Undef), 0x91)},
      // Key 15 keeps the no-chord spellings only.
      {(15ULL << 24) | (0ULL << 28) | (15ULL << 32) | (2ULL << 36), CChordLite_NoChordYield},
      // Bits above 39 take no part.
      {~0ULL, Lite(CKeyEnh_Undef, 0xFFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    CChordLite chord;
    chord.SetFromChordHashCode(static_cast<long long>(c.code));
    EXPECT_EQ(chord, c.expected);
  }
}

// ------------------------------------------------------------ JSON and trace

TEST(CChordLite, JsonText) {
  EXPECT_EQ(Json(Lite(CKeyEnh_C, 0x091)),
            R"({"RootKeyEnh":{"KeyNr":" 0","Enh":"neutral"}, "BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":145})");
  EXPECT_EQ(Json(Lite(CKeyEnh_Bb, 0x499, CKeyEnh_D)),
            R"({"RootKeyEnh":{"KeyNr":"10","Enh":"flat"}, "BassKeyEnh":{"KeyNr":" 2","Enh":"neutral"}, "Semitones":1177})");
  EXPECT_EQ(Json(CChordLite_NoChordYield),
            R"({"RootKeyEnh":{"KeyNr":"15","Enh":"double flat"}, "BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":0})");
  std::ostringstream members;
  Lite(CKeyEnh_Fis, 0x089).AppendJSONClassSubstring(members) << ", \"Extra\":1";
  EXPECT_EQ(members.str(),
            R"("RootKeyEnh":{"KeyNr":" 6","Enh":"sharp"}, "BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":137, "Extra":1)");
  // Numbers never follow the stream's locale.
  struct Grouped : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::ostringstream grouped;
  grouped.imbue(std::locale(std::locale::classic(), new Grouped));
  Lite(CKeyEnh_C, 0xFFF).AppendJSONString(grouped);
  EXPECT_NE(grouped.str().find("\"Semitones\":4095}"), std::string::npos);
}

TEST(CChordLite, JsonReadsBackWhatItWrites) {
  std::vector<CChordLite> chords = {CChordLite_Undef, CChordLite_NoChordYield, CChordLite_NoChordForce};
  for (const CKeyEnh& root : CKeyEnh_AllUpToOneAccidental) {
    chords.push_back(Lite(root, 0x489, root + 5));
    chords.push_back(Lite(root, 0xFFF));
  }
  chords.push_back(Lite(CKeyEnh_Dbbb, 0x091, CKeyEnh_Bxs));
  for (const CChordLite& chord : chords) EXPECT_EQ(FromJson(Json(chord)), chord) << Json(chord);
}

TEST(CChordLite, JsonReaderOfDamagedOrOlderRecords) {
  struct Case {
    const char* json;
    CChordLite expected;
  };
  const Case cases[] = {
      // Key numbers without spelling.
      {R"({"RootKeyNr":2, "BassKeyNr":"7", "Semitones":137})", Lite(CKeyEnh(2, TEnh_Undef), 0x89, CKeyEnh(7, TEnh_Undef))},
      // The spelled key wins over the number.
      {R"({"RootKeyEnh":{"KeyNr":" 3","Enh":"flat"}, "RootKeyNr":5, "Semitones":145})", Lite(CKeyEnh_Eb, 0x91)},
      // A missing or non-numeric root never reads as C.
      {R"({"Semitones":145})", Lite(CKeyEnh_Undef, 0x91)},
      {R"({"RootKeyNr":"x", "BassKeyNr":null, "Semitones":145})", Lite(CKeyEnh_Undef, 0x91)},
      {R"({"RootKeyEnh":7, "Semitones":145})", Lite(CKeyEnh_Undef, 0x91)},
      {R"({"RootKeyEnh":{"Enh":"sharp"}})", CChordLite_Undef},
      {R"({"RootKeyEnh":{"KeyNr":"15","Enh":"flat"}})", CChordLite_NoChordForce},
      // Key numbers outside 0..11 other than 15.
      {R"({"RootKeyNr":12, "BassKeyNr":-1})", CChordLite_Undef},
      {R"({"RootKeyEnh":{"KeyNr":"99","Enh":"neutral"}, "BassKeyEnh":{"KeyNr":"15","Enh":"sharp"}})",
       CChordLite_Undef},
      // The mask keeps its low twelve bits.
      {R"({"RootKeyNr":0, "Semitones":-1})", Lite(CKeyEnh(0, TEnh_Undef), 0xFFF)},
      {R"({"RootKeyNr":0, "Semitones":69905})", Lite(CKeyEnh(0, TEnh_Undef), 0x111)},
      {R"({"RootKeyNr":0, "Semitones":"145"})", Lite(CKeyEnh(0, TEnh_Undef), 0x91)},
      {R"({"RootKeyNr":0, "Semitones":1e30})", Lite(CKeyEnh(0, TEnh_Undef), 0xFFF)},
      {R"([1, 2])", CChordLite_Undef},
      {R"("text")", CChordLite_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(FromJson(c.json), c.expected);
  }
  // Not even a document.
  EXPECT_EQ(CChordLite::FromDictionary(platform::JsonValue()), CChordLite_Undef);
}

TEST(CChordLite, TraceTexts) {
  const std::string flat = "\xE2\x99\xAD";
  const CChordLite chord = Lite(CKeyEnh_Bb, 0x489, CKeyEnh_F);
  const std::string expected = "CChordLite: B" + flat + "m7/F  RootKeyEnh CKeyEnh: (B" + flat +
                               ", flat), BassKeyEnh CKeyEnh: (F, neutral), Semitones 1161=+..+...+..+.";
  EXPECT_EQ(chord.TraceString(), expected);
  EXPECT_EQ(chord.TraceBriefString(), expected);
  EXPECT_EQ(std::string(chord.TraceStr()), expected);
  std::ostringstream os;
  os << chord;
  EXPECT_EQ(os.str(), expected);
  EXPECT_EQ(CChordLite_Undef.TraceString(),
            "CChordLite: No Chord  RootKeyEnh CKeyEnh: (Undef, undef), BassKeyEnh CKeyEnh: (Undef, undef), "
            "Semitones 0=............");
  // A close chord is named without its slash, as Name names it.
  EXPECT_EQ(Lite(CKeyEnh_C, 0x091).TraceString().substr(0, 14), "CChordLite: C ");
}

}  // namespace
}  // namespace tessaloom
