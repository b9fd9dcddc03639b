#include "tessaloom/theory/scale_heavy.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {
namespace {

using Enhs = std::array<TEnh, 12>;

Enhs EnhsOf(std::array<int, 12> values) {
  Enhs enhs{};
  for (int k = 0; k < 12; ++k) enhs[k] = static_cast<TEnh>(values[k]);
  return enhs;
}

const Enhs kAllUndef = EnhsOf({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});

constexpr int Mod12(int n) { return ((n % 12) + 12) % 12; }

// Every spelling a key can have, triple accidentals included.
std::vector<CKeyEnh> AllValidSpellings() {
  std::vector<CKeyEnh> keys;
  for (int key = 0; key < 12; ++key) {
    for (int e = TEnh_bbb; e <= TEnh_sss; ++e) {
      if (IsSensefulEnhForKeyNr(key, static_cast<TEnh>(e))) keys.push_back({key, static_cast<TEnh>(e)});
    }
  }
  return keys;
}

// The table types that spell their notes (mode other than 3).
std::vector<TScaleType> SpelledTableTypes() {
  std::vector<TScaleType> types;
  for (int i = 0; i < CScaleHeavy::NumAvailableScales(); ++i) {
    const TScaleData& row = CScaleHeavy::mScaleData[i];
    if (row.mode != 3) types.push_back(row.type);
  }
  return types;
}

// The natural key of the letter a spelled key is written with.
int LetterKey(CKeyEnh key) { return Mod12(key.mKeyNr - (key.mEnh - TEnh_n)); }

std::string Name(CKeyEnh key) { return KeyNrAndEnhToName(key.mKeyNr, key.mEnh, ChordNamePrefsNonUTF8); }

std::string DegreeNames(CScaleHeavy const& scale) {
  std::string names;
  for (int d = 0; d < scale.DegreesPerOctave(); ++d) {
    if (d != 0) names += ' ';
    names += Name(scale.DegreeNrToKeyEnh(d));
  }
  return names;
}

// ------------------------------------------------------------ construction

TEST(ScaleHeavy, DefaultIsTheUndefinedScale) {
  const CScaleHeavy scale;
  for (const CScaleHeavy* s : {&scale, &CScaleHeavy_Undef}) {
    EXPECT_EQ(s->mRootNote.mNoteNr, -1);
    EXPECT_EQ(s->mRootNote.mEnh, TEnh_Undef);
    EXPECT_EQ(s->mScaleType, st_Undef);
    EXPECT_EQ(s->mKeyEnh, kAllUndef);
    EXPECT_EQ(s->mActiveScaleData.degreesPerOctave, 0);
    EXPECT_EQ(s->mActiveScaleData.mode, 3);
    EXPECT_EQ(s->mActiveScaleData.name, "");
    EXPECT_EQ(s->mCustomScaleData.type, st_custom);
    EXPECT_EQ(s->mCustomScaleData.degreesPerOctave, 12);
  }
  EXPECT_TRUE(scale == CScaleHeavy_Undef);
  CScaleHeavy set(CKeyEnh_D, st_dorian);
  set.SetUndef();
  EXPECT_TRUE(set == CScaleHeavy_Undef);
  EXPECT_TRUE(CScaleHeavy(CNote_Undef, st_Undef) == CScaleHeavy_Undef);
}

TEST(ScaleHeavy, RootsFromKeyNumbersNotesAndKeys) {
  const struct {
    CScaleHeavy scale;
    long rootNr;
    TEnh rootEnh;
  } cases[] = {
      {CScaleHeavy(13, st_maj), 1, TEnh_s},
      {CScaleHeavy(-1, st_maj), 11, TEnh_n},
      {CScaleHeavy(3, st_maj), 3, TEnh_b},
      {CScaleHeavy(15, st_maj), -1, TEnh_Undef},
      {CScaleHeavy(CNote(62, TEnh_n), st_maj), 2, TEnh_n},
      {CScaleHeavy(CNote(61, TEnh_b), st_maj), 1, TEnh_b},
      {CScaleHeavy(CNote_Undef, st_maj), -1, TEnh_Undef},
      {CScaleHeavy(CKeyEnh_Fis, st_maj), 6, TEnh_s},
      // The key number is taken as the note number, not reduced.
      {CScaleHeavy(CKeyEnh{20, TEnh_b}, st_maj), 20, TEnh_b},
      {CScaleHeavy(CKeyEnh{255, TEnh_n}, st_maj), -1, TEnh_Undef},
      // A spelling the key cannot have is made valid.
      {CScaleHeavy(CKeyEnh{1, TEnh_n}, st_maj), 1, TEnh_s},
      // A missing spelling stays missing.
      {CScaleHeavy(CKeyEnh{1, TEnh_Undef}, st_maj), 1, TEnh_Undef},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.scale.mRootNote.mNoteNr, c.rootNr) << c.scale.TraceString();
    EXPECT_EQ(c.scale.mRootNote.mEnh, c.rootEnh) << c.scale.TraceString();
    EXPECT_EQ(c.scale.mScaleType, st_maj);
  }
  // Key numbers are spelled C C# D Eb E F F# G G# A Bb B, whatever the type.
  const TEnh keyNrEnhs[12] = {TEnh_n, TEnh_s, TEnh_n, TEnh_b, TEnh_n, TEnh_n,
                              TEnh_s, TEnh_n, TEnh_s, TEnh_n, TEnh_b, TEnh_n};
  for (int key = 0; key < 12; ++key) {
    for (const TScaleType type : {st_maj, st_min, st_custom}) {
      const CScaleHeavy scale(key + 24, type);
      EXPECT_EQ(scale.mRootNote.mNoteNr, key);
      EXPECT_EQ(scale.mRootNote.mEnh, keyNrEnhs[key]) << key << " " << type;
    }
  }
  // An undefined root leaves every key unspelled.
  EXPECT_EQ(CScaleHeavy(15, st_maj).mKeyEnh, kAllUndef);
  EXPECT_EQ(CScaleHeavy(CKeyEnh{20, TEnh_b}, st_maj).SignsCount(), -4);  // A flat major
}

TEST(ScaleHeavy, ActiveDataIsACopyWithoutSpellingHints) {
  const CScaleHeavy scale(CKeyEnh_A, st_min_harm);
  EXPECT_EQ(scale.mActiveScaleData.type, st_min_harm);
  EXPECT_EQ(scale.mActiveScaleData.name, "Harmonic Minor");
  EXPECT_EQ(scale.mActiveScaleData.degreeToRootOffsetIntvl,
            CScaleHeavy::GetDegreeToRootOffsetIntvlArrayForScaleType(st_min_harm));
  EXPECT_EQ(scale.mActiveScaleData.degreeEnh, TScaleData::DegreeArray{});
}

// ------------------------------------------------------------ setters

TEST(ScaleHeavy, SetScaleType) {
  CScaleHeavy scale(CKeyEnh_C, st_maj);
  scale.SetEnhForKeyNr(6, TEnh_b);
  scale.SetScaleType(st_maj);  // the current type: nothing happens
  EXPECT_EQ(scale.EnhForKeyNr(6), TEnh_b);
  scale.SetScaleType(st_dorian);
  EXPECT_EQ(scale.mScaleType, st_dorian);
  EXPECT_EQ(scale.SignsCount(), -2);  // C dorian: B flat major
  EXPECT_EQ(scale.EnhForKeyNr(6), TEnh_s);

  // st_custom always reloads the custom data and respells.
  CScaleHeavy custom(CKeyEnh_C, CSemitones(0x091));
  ASSERT_EQ(custom.mScaleType, st_custom);
  custom.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet(0, 3, 7, -1));
  EXPECT_EQ(custom.mActiveScaleData.degreeToRootOffsetIntvl[1], 4);  // still the old copy
  custom.SetEnhForKeyNr(0, TEnh_n);
  custom.SetScaleType(st_custom);
  EXPECT_EQ(custom.mActiveScaleData.degreeToRootOffsetIntvl[1], 3);
  EXPECT_EQ(custom.mKeyEnh, kAllUndef);

  // A value in no row loads "Major" and stays as given.
  scale.SetScaleTypeWithoutCalcEnh(static_cast<TScaleType>(40));
  EXPECT_EQ(scale.mScaleType, 40);
  EXPECT_EQ(scale.mActiveScaleData.type, st_maj);
  EXPECT_EQ(scale.mActiveScaleData.name, "Major");
  scale.SetScaleTypeWithoutCalcEnh(st_Undef);
  EXPECT_EQ(scale.mActiveScaleData.type, st_Undef);
  EXPECT_EQ(scale.mActiveScaleData.mode, 3);
}

TEST(ScaleHeavy, RootSettersAndStaleSpellings) {
  CScaleHeavy scale(CKeyEnh_C, st_maj);
  scale.SetRootKeyEnhWithoutCalcEnh(CKeyEnh_D);
  EXPECT_EQ(scale.mRootNote.mNoteNr, 2);
  EXPECT_EQ(scale.EnhForKeyNr(6), TEnh_s);   // C major's F#
  EXPECT_EQ(scale.EnhForKeyNr(1), TEnh_s);
  scale.SetRootKeyEnhWithoutCalcEnh(CKeyEnh_F);
  EXPECT_EQ(scale.EnhForKeyNr(10), TEnh_b);  // still C major's B flat
  scale.CalcEnh();
  EXPECT_EQ(scale.SignsCount(), -1);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_F, st_maj));

  scale.SetRootNote(CNote(74, TEnh_n));  // D5: the octave is dropped
  EXPECT_EQ(scale.mRootNote.mNoteNr, 2);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_D, st_maj));
  scale.SetRootKeyEnh(CKeyEnh_Eb);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_Eb, st_maj));
  scale.SetRootNote(CNote_Undef);
  EXPECT_EQ(scale.mRootNote.mNoteNr, -1);
  EXPECT_EQ(scale.mKeyEnh, kAllUndef);
  EXPECT_EQ(scale.SignsCount(), 0);
}

TEST(ScaleHeavy, ResetAndKeepCustomData) {
  CScaleHeavy scale(CKeyEnh_C, CSemitones(0x091));
  scale.SetFromRootKeyEnhAndScaleType_DontResetCustomScaleData(CKeyEnh_D, st_custom);
  EXPECT_EQ(scale.mActiveScaleData.degreesPerOctave, 3);
  scale.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_D, st_custom);
  EXPECT_EQ(scale.mActiveScaleData.degreesPerOctave, 12);
}

// ------------------------------------------------------------ sign counts

TEST(ScaleHeavy, SignsCount) {
  const struct {
    CKeyEnh root;
    TScaleType type;
    int signs;
  } cases[] = {
      {CKeyEnh_C, st_maj, 0},   {CKeyEnh_A, st_min, 0},   {CKeyEnh_D, st_dorian, 0},
      {CKeyEnh_E, st_phrygian, 0}, {CKeyEnh_F, st_lydian, 0}, {CKeyEnh_G, st_mixolydian, 0},
      {CKeyEnh_B, st_locrian, 0}, {CKeyEnh_G, st_maj, 1},   {CKeyEnh_D, st_maj, 2},
      {CKeyEnh_Fis, st_maj, 6}, {CKeyEnh_Cis, st_maj, 7}, {CKeyEnh_Gis, st_maj, 8},
      {CKeyEnh_F, st_maj, -1},  {CKeyEnh_Bb, st_maj, -2}, {CKeyEnh_Gb, st_maj, -6},
      {CKeyEnh_Cb, st_maj, -7}, {CKeyEnh_Fb, st_maj, -8}, {CKeyEnh_Bx, st_maj, 7},
      {CKeyEnh_Fbb, st_maj, -3},
      // B triple sharp lies 26 fifths above C.
      {CKeyEnh_Bxs, st_maj, 14}, {CKeyEnh_Exs, st_maj, 13}, {CKeyEnh_Fbbb, st_maj, -10},
      // Transposing far-out roots can give spellings a key cannot have; they
      // count where the walk in fifths passes them: G triple flat minor looks
      // for {7, triple flat} (23 fifths down), B triple sharp lydian for
      // {9, triple sharp} (27 fifths up).
      {CKeyEnh_Gbbb, st_min, -11}, {CKeyEnh_Bxs, st_lydian, 15},
      // Minor-like types count from the relative major.
      {CKeyEnh_C, st_min, -3},  {CKeyEnh_E, st_min_harm, 1}, {CKeyEnh_Fis, st_min_melo, 3},
      {CKeyEnh_Eb, DiminishedWholeHalf, -6},
      // Other types count from the root's own major key.
      {CKeyEnh_E, st_hm5, 4},   {CKeyEnh_Bb, st_maj_blues, -2}, {CKeyEnh_Ab, DoubleHarmonic, -4},
      // Undefined.
      {CKeyEnh_Undef, st_maj, 0}, {CKeyEnh_D, st_Undef, 2},
  };
  for (const auto& c : cases) {
    const CScaleHeavy scale(c.root, c.type);
    EXPECT_EQ(scale.SignsCount(), c.signs) << scale.TraceString();
  }
  EXPECT_EQ(CScaleHeavy(CKeyEnh_F, st_maj).SignsCountAbs(), 11);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Gb, st_maj).SignsCountAbs(), 6);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_D, st_maj).SignsCountAbs(), 2);
}

TEST(ScaleHeavy, CustomScalesCountAsMinorByTheirThird) {
  EXPECT_EQ(CScaleHeavy(CKeyEnh_A, CSemitones(0x089)).SignsCount(), 0);   // A C E: C major
  EXPECT_EQ(CScaleHeavy(CKeyEnh_A, CSemitones(0x091)).SignsCount(), 3);   // A C# E: A major
  EXPECT_EQ(CScaleHeavy(CKeyEnh_A, CSemitones(0x099)).SignsCount(), 3);   // both thirds
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0x089)).SignsCount(), -3);  // C Eb G
}

// The count of the circle-of-fifths walk from C by CKeyEnh transposition,
// walked until it finds the key or comes back to a key it passed.
int UnboundedWalkCount(CKeyEnh key) {
  if (key.mEnh == TEnh_Undef) key.mEnh = MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns(key.mKeyNr, key.mEnh);
  const bool up = key.mEnh >= TEnh_n && !(key == CKeyEnh_F);
  CKeyEnh x = CKeyEnh_C;
  std::set<std::pair<int, int>> seen;
  int count = 0;
  while (!(x == key)) {
    if (!seen.insert({x.mKeyNr, x.mEnh}).second) {
      count = up ? 25 : -25;
      break;
    }
    x.AddToThis(up ? 7 : -7);
    count += up ? 1 : -1;
  }
  if (count >= 19) return count - 12;
  if (count < -14) return count + 12;
  return count;
}

TEST(ScaleHeavy, SignsCountOfEverySpellingIsThatOfTheWholeCircleOfFifths) {
  for (const CKeyEnh& root : AllValidSpellings()) {
    EXPECT_EQ(CScaleHeavy(root, st_maj).SignsCount(), UnboundedWalkCount(root)) << Name(root);
    CKeyEnh relativeMajor = root;
    relativeMajor.AddToThis(-9);
    EXPECT_EQ(CScaleHeavy(root, st_min).SignsCount(), UnboundedWalkCount(relativeMajor)) << Name(root);
  }
}

// ------------------------------------------------------------ spelling

TEST(ScaleHeavy, SpellingsOfTheTwelveKeys) {
  const struct {
    CKeyEnh root;
    TScaleType type;
    std::array<int, 12> enhs;
  } cases[] = {
      {CKeyEnh_C, st_maj, {2, 3, 2, 1, 2, 2, 3, 2, 1, 2, 1, 2}},
      {CKeyEnh_A, st_min, {2, 3, 2, 3, 2, 2, 3, 2, 3, 2, 1, 2}},
      {CKeyEnh_C, st_min, {2, 1, 2, 1, 2, 2, 3, 2, 1, 2, 1, 2}},
      // The keys outside the letters of E phrygian's signature stay unspelled
      // where the default table has no entry; B flat becomes A#.
      {CKeyEnh_E, st_phrygian, {2, 7, 2, 7, 2, 2, 7, 2, 7, 2, 3, 2}},
      // Eight sharps: F is double sharp.
      {CKeyEnh_Gis, st_maj, {3, 3, 4, 3, 2, 3, 3, 4, 3, 4, 3, 2}},
  };
  for (const auto& c : cases) {
    const CScaleHeavy scale(c.root, c.type);
    EXPECT_EQ(scale.mKeyEnh, EnhsOf(c.enhs)) << scale.TraceString();
  }
}

TEST(ScaleHeavy, DegreeNamesOfScales) {
  const struct {
    CKeyEnh root;
    TScaleType type;
    const char* names;
  } cases[] = {
      {CKeyEnh_A, st_min_harm, "A B C D E F G#"},
      {CKeyEnh_C, st_min_melo, "C D Eb F G A B"},
      {CKeyEnh_Eb, st_maj, "Eb F G Ab Bb C D"},
      {CKeyEnh_Cb, st_maj, "Cb Db Eb Fb Gb Ab Bb"},
      {CKeyEnh_Dis, st_min, "D# E# F# G# A# B C#"},
      // Seven degrees, seven letters.
      {CKeyEnh_C, st_hm5, "C Db E F G Ab Bb"},
      {CKeyEnh_C, DoubleHarmonic, "C Db E F G Ab B"},
      {CKeyEnh_A, LocrianMaj2, "A B C D Eb F G"},
      {CKeyEnh_C, Altered, "C Db Eb Fb Gb Ab Bb"},
      {CKeyEnh_C, MixolydianSharp11, "C D E F# G A Bb"},
      // Eight degrees, spelled from the key signature and its neighbours.
      {CKeyEnh_A, DiminishedWholeHalf, "A B C D D# F F# G#"},
      {CKeyEnh_C, BebopMelodicMinor, "C D Eb F G Ab A B"},
      {CKeyEnh_C, BebopHarmonicMinor, "C D Eb F G Ab Bb B"},
      {CKeyEnh_C, BebopDominant, "C D E F G A Bb B"},
      {CKeyEnh_C, DiminishedHalfWhole, "C C# Eb E F# G A Bb"},
      {CKeyEnh_D, st_maj_pent, "D E F# A B"},
      {CKeyEnh_E, st_min_blues, "E G A A# B D"},
      {CKeyEnh_C, st_chrom, "C C# D Eb E F F# G Ab A Bb B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DegreeNames(CScaleHeavy(c.root, c.type)), c.names) << Name(c.root) << " " << c.type;
  }
}

TEST(ScaleHeavy, SevenDegreeScalesOnEveryRootUpToOneAccidentalFollowTheLetters) {
  for (const TScaleType type : SpelledTableTypes()) {
    if (CScaleHeavy::GetDegreesPerOctaveForScaleType(type) != 7) continue;
    const auto offsets = CScaleHeavy::GetDegreeToRootOffsetIntvlArrayForScaleType(type);
    for (const CKeyEnh& root : CKeyEnh_AllUpToOneAccidental) {
      const CScaleHeavy scale(root, type);
      const int rootLetter = LetterKey(root);
      static constexpr int kLetters[7] = {0, 2, 4, 5, 7, 9, 11};
      int rootLetterIndex = 0;
      while (kLetters[rootLetterIndex] != rootLetter) ++rootLetterIndex;
      for (int d = 0; d < 7; ++d) {
        const CKeyEnh note = scale.DegreeNrToKeyEnh(d);
        ASSERT_EQ(note.mKeyNr, Mod12(root.mKeyNr + offsets[d]));
        EXPECT_TRUE(IsSensefulEnhForKeyNr(note.mKeyNr, note.mEnh));
        EXPECT_EQ(LetterKey(note), kLetters[(rootLetterIndex + d) % 7])
            << Name(root) << " " << type << " degree " << d << ": " << DegreeNames(scale);
      }
    }
  }
}

TEST(ScaleHeavy, EveryDegreeOfEveryScaleOnEveryRootIsSpelled) {
  // Every spelling of every key, and every key without spelling.
  std::vector<CKeyEnh> roots = AllValidSpellings();
  for (int key = 0; key < 12; ++key) roots.push_back({key, TEnh_Undef});
  for (const TScaleType type : SpelledTableTypes()) {
    for (const CKeyEnh& root : roots) {
      const CScaleHeavy scale(root, type);
      for (int d = 0; d < scale.DegreesPerOctave(); ++d) {
        const CKeyEnh note = scale.DegreeNrToKeyEnh(d);
        EXPECT_TRUE(IsSensefulEnhForKeyNr(note.mKeyNr, note.mEnh))
            << Name(root) << " " << type << " degree " << d << ": " << scale.TraceString();
      }
      // No key gets a spelling it cannot have.
      for (int key = 0; key < 12; ++key) {
        const TEnh e = scale.EnhForKeyNr(key);
        EXPECT_TRUE(e == TEnh_Undef || IsSensefulEnhForKeyNr(key, e)) << Name(root) << " " << type;
      }
    }
  }
  // A spelling-less root is spelled from the key signature with the fewest
  // accidentals.
  EXPECT_EQ(DegreeNames(CScaleHeavy(CKeyEnh{1, TEnh_Undef}, st_maj)), "Db Eb F Gb Ab Bb C");
}

TEST(ScaleHeavy, TypesWithoutSpellingLeaveEveryKeyUnspelled) {
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0x091)).mKeyEnh, kAllUndef);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, st_Undef).mKeyEnh, kAllUndef);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, st_custom).mKeyEnh, kAllUndef);
}

TEST(ScaleHeavy, SpellingAccessors) {
  CScaleHeavy scale(CKeyEnh_D, st_maj);
  EXPECT_EQ(scale.EnhForKeyNr(6), TEnh_s);
  EXPECT_EQ(scale.EnhForKeyNr(12), TEnh_Undef);
  EXPECT_EQ(scale.EnhForKeyNr(-1), TEnh_Undef);
  EXPECT_EQ(scale.EnhForKeyNr(15), TEnh_Undef);
  EXPECT_EQ(scale.EnhForChromStep(4), TEnh_s);    // F#
  EXPECT_EQ(scale.EnhForChromStep(-1), TEnh_s);   // C#
  EXPECT_EQ(scale.EnhForChromStep(-13), TEnh_s);  // C#
  EXPECT_EQ(scale.EnhForNote(CNote(66, TEnh_b)), TEnh_s);
  EXPECT_EQ(scale.EnhForNote(CNote_Undef), TEnh_Undef);

  EXPECT_EQ(scale.SetEnhForKeyNr(13, TEnh_b), TEnh_b);  // key 1
  EXPECT_EQ(scale.EnhForKeyNr(1), TEnh_b);
  EXPECT_EQ(scale.SetEnhForKeyNr(-11, TEnh_n), TEnh_s);  // key 1 cannot be natural
  EXPECT_EQ(scale.SetEnhForNote(CNote(70, TEnh_n), TEnh_s), TEnh_s);
  EXPECT_EQ(scale.EnhForKeyNr(10), TEnh_s);
  EXPECT_EQ(scale.SetEnhForChromStep(-2, TEnh_s), TEnh_s);  // B#
  EXPECT_EQ(scale.EnhForKeyNr(0), TEnh_s);
  EXPECT_EQ(scale.SetEnhForChromStep(10, TEnh_b), TEnh_n);  // key 0 has no single flat
  EXPECT_EQ(scale.EnhForKeyNr(0), TEnh_n);
  // Undefined keys and notes change nothing.
  const auto before = scale.mKeyEnh;
  EXPECT_EQ(scale.SetEnhForKeyNr(15, TEnh_s), TEnh_Undef);
  EXPECT_EQ(scale.SetEnhForNote(CNote_Undef, TEnh_s), TEnh_Undef);
  EXPECT_EQ(scale.mKeyEnh, before);
  CScaleHeavy undef;
  EXPECT_EQ(undef.SetEnhForChromStep(0, TEnh_s), TEnh_Undef);
  EXPECT_EQ(undef.EnhForChromStep(0), TEnh_Undef);
  EXPECT_EQ(undef.mKeyEnh, kAllUndef);
  // CalcEnh overwrites spellings set by hand.
  scale.CalcEnh();
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_D, st_maj));
}

TEST(ScaleHeavy, NotesTakeTheScalesSpelling) {
  const CScaleHeavy ab_major(CKeyEnh_Ab, st_maj);
  const CNote note(61, TEnh_s);
  note.AdjustEnhToScale(ab_major);
  EXPECT_EQ(note, CNote(61, TEnh_b));  // Db in A flat major
  note.AdjustEnhToScale(CScaleHeavy(CKeyEnh_A, st_maj));
  EXPECT_EQ(note.Enh(), TEnh_s);  // C# in A major
  // A scale without spellings gives 7; the note number never changes.
  note.AdjustEnhToScale(CScaleHeavy());
  EXPECT_EQ(note.mNoteNr, 61);
  EXPECT_EQ(note.Enh(), TEnh_Undef);
  const CNote undef = CNote_Undef;
  undef.AdjustEnhToScale(ab_major);
  EXPECT_EQ(undef, CNote_Undef);
}

// ------------------------------------------------------------ queries

TEST(ScaleHeavy, IntervalQueries) {
  const CScaleHeavy dDorian(CKeyEnh_D, st_dorian);
  EXPECT_EQ(dDorian.IntvlToDegreeNr(0), 0);
  EXPECT_EQ(dDorian.IntvlToDegreeNr(3), 2);
  EXPECT_EQ(dDorian.IntvlToDegreeNr(15), 2);
  EXPECT_EQ(dDorian.IntvlToDegreeNr(-2), 6);
  EXPECT_EQ(dDorian.IntvlToDegreeNr(4), -1);
  EXPECT_EQ(dDorian.IntvlToDegreeNr(2147483647), 4);  // 12k + 7
  EXPECT_TRUE(dDorian.HasIntvl(10));
  EXPECT_FALSE(dDorian.HasIntvl(11));
  EXPECT_EQ(CScaleHeavy(15, st_maj).IntvlToDegreeNr(0), -1);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, st_Undef).IntvlToDegreeNr(0), -1);
}

TEST(ScaleHeavy, RelatedIonianScale) {
  const struct {
    CKeyEnh root;
    TScaleType type;
    CKeyEnh ionian;
  } cases[] = {
      {CKeyEnh_C, st_maj, CKeyEnh_C},       {CKeyEnh_A, st_min, CKeyEnh_C},
      {CKeyEnh_F, st_lydian, CKeyEnh_C},    {CKeyEnh_G, st_mixolydian, CKeyEnh_C},
      {CKeyEnh_D, st_dorian, CKeyEnh_C},    {CKeyEnh_E, st_phrygian, CKeyEnh_C},
      {CKeyEnh_B, st_locrian, CKeyEnh_C},   {CKeyEnh_Fis, st_min, CKeyEnh_A},
      {CKeyEnh_Eb, st_dorian, CKeyEnh_Db},  {CKeyEnh_A, st_min_harm, CKeyEnh_Undef},
      {CKeyEnh_A, st_custom, CKeyEnh_Undef}, {CKeyEnh_Undef, st_dorian, CKeyEnh_Undef},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CKeyEnhUtil::RelatedIonianScaleRootKeyEnh(c.root, c.type), c.ionian) << Name(c.root);
    EXPECT_EQ(CKeyEnhUtil::RelatedIonianScaleRootKeyEnh(c.root, SemitonesFromScaleType(c.type)), c.ionian);
    EXPECT_EQ(CScaleHeavy(c.root, c.type).RelatedIonianScaleRootKeyEnh(), c.ionian);
  }
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_D, st_dorian).RelatedIonianScale() == CScaleHeavy(CKeyEnh_C, st_maj));
  const CScaleHeavy harmonic = CScaleHeavy(CKeyEnh_A, st_min_harm).RelatedIonianScale();
  EXPECT_EQ(harmonic.mRootNote.mNoteNr, -1);
  EXPECT_EQ(harmonic.mScaleType, st_maj);
  EXPECT_TRUE(CScaleHeavy(15, st_dorian).RelatedIonianScale() == CScaleHeavy_Undef);
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_D, st_Undef).RelatedIonianScale() == CScaleHeavy_Undef);
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_D, st_dorian).IsModalScale());
  EXPECT_FALSE(CScaleHeavy(CKeyEnh_D, st_hm5).IsModalScale());
}

}  // namespace
}  // namespace tessaloom
