// Chords measured against a key: the degrees of root and bass, the tones in
// the key, membership, closeness, harmonic function, the chord's scale in a
// key or centre and the names of its tones, the two equality tests, the XG
// chord-type number and the operations carried out on the compact form.
//
// The analysis asks membership and closeness for every chord against every
// candidate key, so the full chord's readers walk the cached intervals and
// the notes in place and build no set.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_no_enh.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

using chord_heavy_internal::KeyOfNote;
using chord_heavy_internal::SoundingKeys;
using chord_heavy_internal::SoundingKeysOf;
using chord_heavy_internal::ToneKeyOfIntvl;

namespace {

constexpr int kUndefKey = 15;

// The keys of the key's degrees as bits 0..11; none for an undefined key
// (undefined root, scale type 0, no degrees).
std::uint32_t KeyMaskOf(CSignKeyHeavy const& signKey) {
  const int root = signKey.RootKeyEnh().mKeyNr;
  if (root == kUndefKey) return 0;
  return KeyMaskOfSemitonesAboveRoot(signKey.ToSemitones().Word(), root);
}

constexpr bool HasKey(std::uint32_t mask, int key) { return key >= 0 && key <= 11 && ((mask >> key) & 1u) != 0; }

// The compact chord's own membership rule against the keys of a key (bits
// 0..11; none for an undefined key).
bool CompactChordIsInKeyMask(CChordLite const& chord, std::uint32_t keyMask) {
  const int r = chord.mRootKeyEnh.mKeyNr;
  const std::uint64_t mask = chord.mSemitones.Word();
  const auto inKey = [keyMask, r](int intvl) {
    return HasKey(keyMask, KeyNrReducedModulo12(static_cast<long long>(r) + intvl));
  };
  if (r == kUndefKey || mask == 1 || !inKey(0)) return false;
  const auto all = [&inKey](std::initializer_list<int> intvls) {
    for (int i : intvls) {
      if (!inKey(i)) return false;
    }
    return true;
  };
  switch (mask) {
    case 0x091:  // major
    case 0x111:  // augmented
    case 0x491:  // dominant seventh
      return true;
    case 0x089: return all({3, 7});      // minor
    case 0x489: return all({3, 7, 10});  // minor seventh
    case 0x889: return all({3, 7, 11});  // minor with major seventh
    case 0x891: return all({4, 7, 11});  // major seventh
    case 0x049: return all({3, 6});      // diminished
    case 0x081: return all({7});         // power chord
    case 0x085: return all({2, 7});      // sus2
    case 0x0A1: return all({5, 7});      // sus4
    default: break;
  }
  if (chord.mSemitones.HasIntvl(0) && chord.mSemitones.HasIntvl(7)) {
    if (!inKey(7)) return false;
    if (chord.mSemitones.HasIntvl(10) && !inKey(10)) return false;
  }
  return true;
}

// ------------------------------------------------------------ closeness tables

// Entry d: the chord's root d semitones above the key's root. Indexed by
// basic chord 1..7 (0 unused).
using ClosenessRow = std::int8_t[12];
constexpr ClosenessRow kMajorKeyCloseness[8] = {
    {},
    {2, 0, 0, 0, 2, 2, 0, 2, 0, 0, 0, 0},  // major
    {0, 0, 2, 0, 2, 0, 0, 0, 0, 2, 0, 0},  // minor
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // augmented
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // diminished
    {2, 0, 2, 0, 2, 0, 0, 2, 0, 2, 0, 0},  // sus4
    {2, 0, 2, 0, 0, 2, 0, 2, 0, 2, 0, 0},  // sus2
    {2, 0, 2, 0, 2, 2, 0, 2, 0, 2, 0, 0},  // power chord
};
constexpr ClosenessRow kMinorKeyCloseness[8] = {
    {},
    {0, 0, 0, 2, 0, 1, 0, 2, 2, 0, 2, 0},  // major
    {2, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 0},  // minor
    {1, 1, 1, 1, 1, 1, 0, 2, 0, 0, 0, 0},  // augmented
    {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2},  // diminished
    {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 0},  // sus4
    {1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0},  // sus2
    {1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0},  // power chord
};

// ------------------------------------------------------------ harmonic functions

struct HarmFunc {
  int degree;
  TBasicChord kind;
  int code;
};
constexpr HarmFunc kHarmFuncs[] = {
    {0, bc_maj, 0},  {0, bc_min, 1},   {1, bc_maj, 2},   {1, bc_min, 3},  {1, bc_dim, 4},
    {2, bc_maj, 5},  {2, bc_min, 6},   {3, bc_maj, 7},   {3, bc_min, 8},  {4, bc_maj, 9},
    {4, bc_sus4, 9}, {4, bc_sus2, 9},  {4, bc_min, 10},  {5, bc_maj, 11}, {5, bc_min, 12},
    {6, bc_dim, 14},
};

struct HarmFuncLabel {
  std::string_view lettersInMinor;
  std::string_view lettersOther;
  std::string_view roman;
};
// Indexed by code 0..14; 13 is never produced.
constexpr HarmFuncLabel kHarmFuncLabels[15] = {
    {"T", "T", "I"},
    {"t", "t", "Im"},
    {"DD / SP", "DD / SP", "II"},
    {"Sp", "Sp", "IIm"},
    {"IIdim##", "IIdim##", "IIdim"},
    {"P", "TG", "III"},
    {"IIIm##in minor", "Sp", "IIIm"},
    {"S", "S", "IV"},
    {"s", "s", "IVm"},
    {"D", "D", "V"},
    {"d", "d", "Vm"},
    {"sP = G", "TP", "VI"},
    {"sp", "Tp", "VIm"},
    {"undef", "undef", "undef"},
    {"VIIdim##in minor", "VIIdim##in minor", "VIIdim"},
};

// ------------------------------------------------------------ XG chord types

struct XGRow {
  int count;
  int intervals[5];
};
// Row n is XG chord type n.
constexpr XGRow kXGRows[] = {
    {3, {0, 4, 7}},         {4, {0, 4, 7, 9}},      {4, {0, 4, 7, 11}},     {5, {0, 4, 6, 7, 11}},
    {4, {0, 2, 4, 7}},      {5, {0, 2, 4, 7, 11}},  {5, {0, 2, 4, 7, 9}},   {3, {0, 4, 8}},
    {3, {0, 3, 7}},         {4, {0, 3, 7, 9}},      {4, {0, 3, 7, 10}},     {4, {0, 3, 6, 10}},
    {4, {0, 2, 3, 7}},      {5, {0, 2, 3, 7, 10}},  {5, {0, 3, 5, 7, 10}},  {4, {0, 3, 7, 11}},
    {5, {0, 2, 3, 7, 11}},  {3, {0, 3, 6}},         {4, {0, 3, 6, 9}},      {4, {0, 4, 7, 10}},
    {4, {0, 5, 7, 10}},     {4, {0, 4, 6, 10}},     {5, {0, 2, 4, 7, 10}},  {5, {0, 4, 6, 7, 10}},
    {5, {0, 4, 7, 9, 10}},  {5, {0, 1, 4, 7, 10}},  {5, {0, 4, 7, 8, 10}},  {5, {0, 3, 4, 7, 10}},
    {4, {0, 4, 8, 11}},     {4, {0, 4, 8, 10}},     {1, {0}},               {2, {0, 7}},
    {3, {0, 5, 7}},         {3, {0, 2, 7}},
};
static_assert(sizeof(kXGRows) / sizeof(kXGRows[0]) == 34);

bool HasExactlyTheseIntvls(CIntvlSet const& set, XGRow const& row) {
  if (set.size() != static_cast<std::size_t>(row.count)) return false;
  int i = 0;
  for (int v : set) {
    if (v != row.intervals[i++]) return false;
  }
  return true;
}

CChordLite LiteOf(CChordHeavy const& chord) {
  CChordLite lite;
  lite.SetFromChordHeavy(chord);
  return lite;
}

}  // namespace

// ------------------------------------------------------------ full chords

bool CChordHeavy::IsNarrowChord() const {
  if (mNotes.empty()) return true;
  return mNotes.rbegin()->mNoteNr - mNotes.begin()->mNoteNr < 13;
}

int CChordHeavy::RootNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const {
  return signKey.KeyNrToDegreeNr(RootKeyNr());
}

int CChordHeavy::BassNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const {
  if (mNotes.empty()) return -1;
  return signKey.NoteToDegreeNr(*mNotes.begin());
}

int CChordHeavy::CountIntvlsInSignKey(CSignKeyHeavy const& signKey) const {
  const std::uint32_t keyMask = KeyMaskOf(signKey);
  if (keyMask == 0) return 0;
  const SoundingKeys sounding = SoundingKeysOf(*this);
  int count = 0;
  for (int v : IntvlSet()) count += HasKey(keyMask, ToneKeyOfIntvl(sounding, v));
  return count;
}

int CChordHeavy::CountIntvlsNotInSignKey(CSignKeyHeavy const& signKey) const {
  return static_cast<int>(IntvlSet().size()) - CountIntvlsInSignKey(signKey);
}

int CChordHeavy::CountNotesNotInSignKey(CSignKeyHeavy const& signKey) const {
  const std::uint32_t keyMask = KeyMaskOf(signKey);
  int count = 0;
  for (CNote const& note : mNotes) count += !HasKey(keyMask, KeyOfNote(note));
  return count;
}

bool CChordHeavy::IsInSignKeyRegardlessOfEnh(CSignKeyHeavy const& signKey) const {
  // The dominant of a minor key: its major third is the raised seventh of
  // the key, the one tone that decides.
  if (IsMinorLikeScaleType(signKey.mScaleType) && RootNoteDegreeNrInSignKey(signKey) == 4) {
    return IntvlSet().HasIntvl(4);
  }
  return CountIntvlsInSignKey(signKey) == static_cast<int>(IntvlSet().size());
}

int CChordHeavy::ClosenessToSignKey(CSignKeyHeavy const& signKey) const {
  const TBasicChord kind = BasicChord();
  int base = 0;
  if (kind >= bc_maj && kind <= bc_power) {
    const int d = AbsKeyIntvlFromTo(signKey.RootKeyEnh().mKeyNr, RootKeyNr());
    if (d != CIntvlSet::kUndefIntvl) {
      const ClosenessRow* table = IsMinorLikeScaleType(signKey.mScaleType) ? kMinorKeyCloseness : kMajorKeyCloseness;
      base = table[kind][d];
    }
  } else {
    base = CountIntvlsInSignKey(signKey);
  }
  return base - CountIntvlsNotInSignKey(signKey);
}

int CChordHeavy::HarmFuncIn(CScaleHeavy const& scale) const {
  const int degree = scale.NoteToDegreeNr(mRootNote);
  if (degree < 0) return -1;
  const TBasicChord kind = BasicChord();
  for (HarmFunc const& f : kHarmFuncs) {
    if (f.degree == degree && f.kind == kind) return f.code;
  }
  return -1;
}

std::string CChordHeavy::HarmFuncName(CSignKeyHeavy signKey, CChordNamePrefs const& prefs) const {
  const int code = HarmFuncIn(signKey);
  const HarmFuncLabel& label = kHarmFuncLabels[code >= 0 && code <= 14 ? code : 13];
  if (prefs.mFunctionLetters != 1) return std::string(label.roman);
  return std::string(IsMinorLikeScaleType(signKey.mScaleType) ? label.lettersInMinor : label.lettersOther);
}

bool CChordHeavy::IsExactlyTheSame(CChordHeavy const& other) const { return *this == other; }

bool CChordHeavy::IsHarmonicallyTheSame(CChordHeavy const& other) const {
  return RootKeyNr() == other.RootKeyNr() && KeyNrSet() == other.KeyNrSet();
}

int CChordHeavy::XGChordIx() const {
  const CIntvlSet& intervals = IntvlSet();
  int number = 0;
  for (XGRow const& row : kXGRows) {
    if (HasExactlyTheseIntvls(intervals, row)) return number;
    ++number;
  }
  switch (BasicChord()) {
    case bc_maj: return 0;
    case bc_min: return 8;
    case bc_aug: return 7;
    case bc_dim: return 17;
    case bc_sus4: return 32;
    case bc_sus2: return 33;
    case bc_power: return 31;
    default: return 34;
  }
}

long CChordHeavy::QuantizeToChord(long noteNr, TQuantizeDirection dir) const {
  return LiteOf(*this).QuantizeToChord(noteNr, dir);
}

long CChordHeavy::QuantizeToBasicChord(long noteNr, TQuantizeDirection dir) const {
  return LiteOf(*this).QuantizeToBasicChord(noteNr, dir);
}

// Only the root's key counts: no compact chord is needed.
int CChordHeavy::ChordKeyNrFromKeyNr(int keyNr) const { return KeyNrRelativeToRootKeyNr(keyNr, RootKeyNr()); }

int CChordHeavy::KeyNrFromChordKeyNr(int chordKeyNr) const { return KeyNrFromRelativeKeyNr(chordKeyNr, RootKeyNr()); }

// ------------------------------------------------------------ scales in a key

CScaleHeavy CChordHeavy::ConstructScaleInSignKey(CSignKeyHeavy const& signKey) const {
  return signKey.ConstructScaleForChord(*this);
}

CScaleHeavy CChordHeavy::ConstructScaleInSignKey(CSignKeyLite const& signKey) const {
  const TSignKeyTypeNoUndef kind = FromSignKeyType(signKey.mSignKeyType);
  return CSignKeyHeavy(CSignKeyNoEnh(signKey.mRootKeyEnh.mKeyNr, kind)).ConstructScaleForChord(*this);
}

CScaleHeavy CChordHeavy::ConstructScaleInHarmCenter(CHarmCenterLite const& center) const {
  const CScaleLite scale = center.ConstructScaleForChord(LiteOf(*this));
  return CScaleHeavy(scale.mRootKeyEnh, scale.mSemitones);
}

std::string CChordHeavy::IntvlIxToKeyName(int ix) const {
  if (ix < 0) return "Undefined";
  const int v = IntvlSet().Intvl(static_cast<unsigned long>(ix));
  if (v == CIntvlSet::kUndefIntvl) return "Undefined";
  const int key = ToneKeyOfIntvl(SoundingKeysOf(*this), v);
  if (key == kUndefKey) return "Undefined";
  const CScaleHeavy scale = CSignKeyHeavy_Undef.ConstructScaleForChord(*this);
  return KeyNrAndEnhToName(key, scale.EnhForKeyNr(key), CurrentChordNamePrefs);
}

// ------------------------------------------------------------ compact chords

int CChordLite::RootNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const {
  return signKey.KeyNrToDegreeNr(mRootKeyEnh.mKeyNr);
}

int CChordLite::BassNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const {
  return signKey.KeyNrToDegreeNr(mBassKeyEnh.mKeyNr);
}

int CChordLite::HarmFuncIn(CScaleHeavy const& scale) const {
  return ToChordHeavy(CChordHeavy::DefaultWrapIntvl).HarmFuncIn(scale);
}

std::string CChordLite::HarmFuncNameIn(CSignKeyHeavy signKey, CChordNamePrefs const& prefs) const {
  return ToChordHeavy(CChordHeavy::DefaultWrapIntvl).HarmFuncName(signKey, prefs);
}

bool CChordLite::IsInSignKeyRegardlessOfEnh(CSignKeyHeavy const& signKey) const {
  return CompactChordIsInKeyMask(*this, KeyMaskOf(signKey));
}

bool CChordLite::IsInSignKeyRegardlessOfEnh(CSignKeyLite const& signKey) const {
  // FromSignKeyType written out: the analysis asks this of every chord
  // against every candidate key, and the call costs a fifth of the time.
  const TSignKeyTypeNoUndef kind =
      signKey.mSignKeyType == TSignKeyType::Minor ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major;
  const int root = signKey.mRootKeyEnh.mKeyNr;
  if (root == kUndefKey) return false;
  // The full key signature's keys are the major or natural minor scale on
  // its root; a root number outside 0..11 is taken as the full form takes it.
  if (root < 0 || root > 11) return IsInSignKeyRegardlessOfEnh(CSignKeyHeavy(signKey.mRootKeyEnh, kind));
  const std::uint32_t semitones = kind == TSignKeyTypeNoUndef::Minor ? 0x5AD : 0xAB5;
  return CompactChordIsInKeyMask(*this, KeyMaskOfSemitonesAboveRoot(semitones, root));
}

}  // namespace tessaloom
