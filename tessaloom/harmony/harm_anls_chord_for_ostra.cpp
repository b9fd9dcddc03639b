/*
 * Converts chords between root, bass and interval mask on one side and export names, a vector of 0
 * and 1 flags, chroma and JSON on the other, and reduces them to smaller vocabularies. Two marker
 * chords borrow an ordinary root together with a mask of all twelve semitones, so the conversions
 * test for them before they treat the root as a real one. Writing and reading the vector share one
 * set of block offsets and must change together. The reductions go through Reduced, which builds a
 * new chord, and the Simplify methods assign that result back.
 */
#include "tessaloom/harmony/harm_anls_chord_for_ostra.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/basic_chord.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/intvl_set.h"

namespace tessaloom {

namespace {

// Serves both as the mask that identifies the marker chords and as the filter that cuts a mask
// down to one octave.
constexpr std::uint64_t kAllTwelve = 0xFFF;

// Vector layout.
constexpr std::size_t kNoRootIx = 0;
constexpr std::size_t kEADGBEIx = 1;
constexpr std::size_t kWildcardIx = 2;
// Twelve flags, one per root key, at 3..14; the options fill 22..33 and the bass 34..45 in the
// same way. A block that grows shifts all those after it.
constexpr std::size_t kRootIx = 3;
constexpr std::size_t kBasicChordIx = 15;  // basic chord 1 at 15 .. 7 at 21
constexpr std::size_t kOptionsIx = 22;
constexpr std::size_t kBassIx = 34;

// Export root names by key number, fixed data.
constexpr std::array<std::string_view, 12> kExportRootNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                               "F#", "G",  "G#", "A",  "A#", "B"};

bool HasAll(std::uint64_t mask, std::uint64_t bits) { return (mask & bits) == bits; }
bool Has(std::uint64_t mask, int semitone) { return ((mask >> semitone) & 1u) != 0; }

// The whole mask must be equal, so one added or missing note takes a chord out of the vocabulary.
bool InVocabulary(std::uint64_t mask, CSemitones const* begin, CSemitones const* end) {
  return std::any_of(begin, end, [mask](CSemitones const& s) { return s.Word() == mask; });
}

// The tests run by priority and the first match decides. A third without its fifth is completed:
// {0, 4, 10} gives 1169, which is {0, 4, 7, 10}. Augmented and diminished triads are held back
// from the third tests so that they reach their own lines further down.
std::uint64_t RecognizedMask(std::uint64_t m) {
  if (HasAll(m, IntvlBits({0, 4, 7})) || (Has(m, 4) && !HasAll(m, IntvlBits({0, 4, 8})))) {
    // The minor seventh goes before the major one, and the second counts only without either: {0,
    // 2, 4, 7, 10} becomes 1169 and loses its 2.
    if (Has(m, 10)) return 1169;
    if (Has(m, 11)) return 2193;
    if (Has(m, 2)) return 149;
    return 145;
  }
  if (HasAll(m, IntvlBits({0, 3, 7})) || (Has(m, 3) && !HasAll(m, IntvlBits({0, 3, 6})))) {
    if (Has(m, 10)) return 1161;
    if (Has(m, 11)) return 2185;
    return 137;
  }
  if (HasAll(m, IntvlBits({0, 3, 6}))) return Has(m, 9) ? 585 : 73;
  if (HasAll(m, IntvlBits({0, 4, 8}))) return Has(m, 10) ? 1297 : 273;
  if (HasAll(m, IntvlBits({0, 5, 7}))) return 161;
  if (HasAll(m, IntvlBits({0, 2, 7}))) return 133;
  if (HasAll(m, IntvlBits({0, 7}))) return Has(m, 10) ? 1153 : 129;
  return 1;
}

}  // namespace

bool CHarmAnlsChordForOstra::IsEADGBE() const { return mRootKeyEnh.mKeyNr == 4 && mSemitones.Word() == kAllTwelve; }

bool CHarmAnlsChordForOstra::IsWildcard() const {
  return mRootKeyEnh.mKeyNr == 0 && mSemitones.Word() == kAllTwelve;
}

bool CHarmAnlsChordForOstra::IsSlashChord() const {
  if (!HasRoot() || !HasBass() || IsMarker()) return false;
  // A bass on the root's key but spelled differently counts as a slash here, while the export name
  // and the vector compare key numbers only.
  return mBassKeyEnh.mKeyNr != mRootKeyEnh.mKeyNr || mBassKeyEnh.mEnh != mRootKeyEnh.mEnh;
}

std::string CHarmAnlsChordForOstra::NameForOstraExport(bool exportStyle) const {
  // Both markers have a root key, so they must be named before the code below spells them as
  // ordinary chords.
  if (IsWildcard()) return "*";
  if (IsEADGBE()) return "EADGBE";
  if (!HasRoot()) {
    // Without a root the spelling still carries information: it selects which of the three
    // no-chord texts is returned.
    if (mRootKeyEnh.mEnh == TEnh_b) return "No Chord Force";
    if (mRootKeyEnh.mEnh == TEnh_bb) return "No Chord Yield";
    return "Undef ('No Chord')";
  }
  CChordLite lite = *this;
  if (!HasBass()) lite.mBassKeyEnh = CKeyEnh_Undef;
  const CChordHeavy heavy = lite.ToChordHeavy(24);
  if (!exportStyle) return heavy.Name(CurrentChordNamePrefs);

  // Export names depend on the key number alone, so key 1 is "C#" even when the chord spells it as
  // a flat. Key 9 with a minor basic chord over bass key 0 starts with "Am", then takes its
  // options and ends in " / C".
  std::string name(kExportRootNames[static_cast<std::size_t>(mRootKeyEnh.mKeyNr)]);
  switch (heavy.BasicChord()) {
    case bc_maj: break;
    case bc_min: name += "m"; break;
    case bc_aug: name += "aug"; break;
    case bc_dim: name += "dim"; break;
    case bc_sus4: name += "sus4"; break;
    case bc_sus2: name += "sus2"; break;
    case bc_power: name += "5"; break;
    default: name += "no 3"; break;
  }
  name += heavy.OptionsNameFromMap(heavy.OptionsMap(CurrentChordNamePrefs), CurrentChordNamePrefs);
  if (HasBass() && mBassKeyEnh.mKeyNr != mRootKeyEnh.mKeyNr) {
    name += " / ";
    name += kExportRootNames[static_cast<std::size_t>(mBassKeyEnh.mKeyNr)];
  }
  return name;
}

// The special cases set a single flag and leave the rest zero. Other chords set one root flag, at
// most one basic chord flag, one option flag for each interval the basic chord does not explain,
// and a bass flag only if its key differs from the root's.
std::vector<float> CHarmAnlsChordForOstra::GetChordVectorRepresentation() const {
  std::vector<float> v(kVectorSize, 0.0f);
  if (IsWildcard()) {
    v[kWildcardIx] = 1.0f;
  } else if (IsEADGBE()) {
    v[kEADGBEIx] = 1.0f;
  } else if (!HasRoot()) {
    v[kNoRootIx] = 1.0f;
  } else {
    v[kRootIx + static_cast<std::size_t>(mRootKeyEnh.mKeyNr)] = 1.0f;
    const TBasicChord basic = BasicChord();
    if (basic >= bc_maj && basic <= bc_power) v[kBasicChordIx + static_cast<std::size_t>(basic) - 1] = 1.0f;
    // With mask 1169 and basic bits 145, 1024 remains, which is bit 10 and sets v[32].
    const std::uint64_t rest = mSemitones.Word() & ~std::uint64_t{BasicChordSemitoneBits(basic)};
    for (std::size_t i = 0; i < 12; ++i) {
      if (Has(rest, static_cast<int>(i))) v[kOptionsIx + i] = 1.0f;
    }
    if (HasBass() && mBassKeyEnh.mKeyNr != mRootKeyEnh.mKeyNr) {
      v[kBassIx + static_cast<std::size_t>(mBassKeyEnh.mKeyNr)] = 1.0f;
    }
  }
  return v;
}

// A vector of the wrong size, or with a value other than exactly 0 or 1, leaves the chord as it
// was. If several special flags are set, no root wins over EADGBE, and EADGBE over the wildcard.
void CHarmAnlsChordForOstra::SetFromChordVectorRepresentation(std::vector<float> const& v) {
  if (v.size() != kVectorSize) return;
  if (!std::all_of(v.begin(), v.end(), [](float x) { return x == 0.0f || x == 1.0f; })) return;
  if (v[kNoRootIx] == 1.0f) {
    mRootKeyEnh = CKeyEnh_Undef;
    mBassKeyEnh = CKeyEnh_Undef;
    mSemitones = CSemitones_Undef;
    return;
  }
  if (v[kEADGBEIx] == 1.0f || v[kWildcardIx] == 1.0f) {
    mRootKeyEnh = v[kEADGBEIx] == 1.0f ? CKeyEnh(4, TEnh_n) : CKeyEnh(0, TEnh_n);
    mBassKeyEnh = CKeyEnh_Undef;
    mSemitones = CSemitones(kAllTwelve);
    return;
  }
  // Returns the offset of the lowest set flag within a block, or -1 if none is set; further flags
  // in that block are ignored.
  const auto first_one = [&v](std::size_t from, std::size_t count) -> int {
    for (std::size_t i = 0; i < count; ++i) {
      if (v[from + i] == 1.0f) return static_cast<int>(i);
    }
    return -1;
  };
  const int root = first_one(kRootIx, 12);
  if (root < 0) return;
  // The vector holds key numbers only, so the spelling is chosen anew as in C major and may differ
  // from that of the chord it was made from.
  mRootKeyEnh = CKeyEnh(root, MakeSensefulEnhForKeyNr(root, TEnh_Undef, TMakeSensefulEnh_AssumingCMajor));
  std::uint64_t mask = mSemitones.Word();
  if (const int basic = first_one(kBasicChordIx, 7); basic >= 0) {
    // Adding 1 undoes the shift made when writing, as basic chords count from 1. Basic bits 145
    // with option 10 give 145 | 1024 = 1169.
    mask = BasicChordSemitoneBits(static_cast<TBasicChord>(basic + 1));
  }
  for (std::size_t i = 0; i < 12; ++i) {
    if (v[kOptionsIx + i] == 1.0f) mask |= std::uint64_t{1} << i;
  }
  mSemitones = CSemitones(mask);
  if (const int bass = first_one(kBassIx, 12); bass >= 0) {
    mBassKeyEnh = CKeyEnh(bass, MakeSensefulEnhForKeyNr(bass, TEnh_Undef, TMakeSensefulEnh_AssumingCMajor));
  }
}

// Copies root, bass and the given mask into a default chord; other members, mReservedFlag among
// them, are not carried over.
CHarmAnlsChordForOstra CHarmAnlsChordForOstra::Reduced(bool noBass, CSemitones mask) const {
  CHarmAnlsChordForOstra chord;
  chord.mRootKeyEnh = mRootKeyEnh;
  chord.mBassKeyEnh = noBass || !HasBass() ? CKeyEnh_Undef : mBassKeyEnh;
  chord.mSemitones = mask;
  return chord;
}

CHarmAnlsChordForOstra CHarmAnlsChordForOstra::SimplifiedToMajorOrMinor(bool noBass) const {
  const std::uint64_t m = mSemitones.Word() & kAllTwelve;
  if (!HasRoot() || m == 0) return {};
  // A marker's full mask contains {0, 4, 7} and would otherwise be turned into a plain major
  // chord.
  if (IsMarker()) return *this;
  const bool major = HasAll(m, IntvlBits({0, 4, 7})) || HasAll(m, IntvlBits({0, 4, 8})) || HasAll(m, IntvlBits({0, 5, 7})) ||
                     HasAll(m, IntvlBits({0, 2, 7}));
  const bool minor = HasAll(m, IntvlBits({0, 3, 7})) || HasAll(m, IntvlBits({0, 3, 6}));
  // Major wins when both patterns are present, and it is also the fallback: the power chord 129
  // matches neither and becomes 145, while the diminished 73 becomes 137.
  return Reduced(noBass, CSemitones(!major && minor ? 137u : 145u));
}

CHarmAnlsChordForOstra& CHarmAnlsChordForOstra::SimplifyToMajorOrMinor(bool noBass) {
  *this = SimplifiedToMajorOrMinor(noBass);
  return *this;
}

CHarmAnlsChordForOstra CHarmAnlsChordForOstra::SimplifiedToRecognizedOstraChord(bool noBass) const {
  const std::uint64_t m = mSemitones.Word() & kAllTwelve;
  if (!HasRoot() || m == 0) return {};
  if (IsMarker()) return *this;
  // A root alone loses its bass even if noBass is false.
  if (m == 1) return Reduced(true, CSemitones(1));
  return Reduced(noBass, CSemitones(RecognizedMask(m)));
}

CHarmAnlsChordForOstra& CHarmAnlsChordForOstra::SimplifyToRecognizedOstraChord(bool noBass) {
  *this = SimplifiedToRecognizedOstraChord(noBass);
  return *this;
}

// Here noBass rejects a chord that has a separate bass; it does not ignore the bass as the
// reductions do. The two tests below differ only in their table.
bool CHarmAnlsChordForOstra::IsMajorOrMinor(bool noBass) const {
  if (noBass && HasBass()) return false;
  return InVocabulary(mSemitones.Word(), std::begin(CSemitones::_sSemitones_Chords_MajorMinorMode),
                      std::end(CSemitones::_sSemitones_Chords_MajorMinorMode));
}

bool CHarmAnlsChordForOstra::IsRecognizedOstraChord(bool noBass) const {
  if (noBass && HasBass()) return false;
  return InVocabulary(mSemitones.Word(), std::begin(CSemitones::_sSemitones_Chords_OstraRecognizedMode),
                      std::end(CSemitones::_sSemitones_Chords_OstraRecognizedMode));
}

bool CHarmAnlsChordForOstra::IsCommonChord(bool noBass) const {
  if (noBass && HasBass()) return false;
  return InVocabulary(mSemitones.Word(), std::begin(CSemitones::_sSemitones_Chords_CommonMode),
                      std::end(CSemitones::_sSemitones_Chords_CommonMode));
}

// The caller provides room for 12 floats, indexed by absolute key, not by distance from the root.
// All are cleared first, so a chord without root yields zeros.
void CHarmAnlsChordForOstra::GetChromaVector(float* chroma, bool withBass) const {
  std::fill(chroma, chroma + 12, 0.0f);
  if (!HasRoot()) return;
  const int root = mRootKeyEnh.mKeyNr;
  chroma[root] = 1.0f;
  if (withBass && HasBass()) chroma[mBassKeyEnh.mKeyNr] = 1.0f;
  for (int i = 0; i < 12; ++i) {
    // Wraps into one octave: root 7 with interval 7 gives 14 % 12 = 2.
    if (mSemitones.HasIntvl(i)) chroma[(root + i) % 12] = 1.0f;
  }
}

std::ostream& CHarmAnlsChordForOstra::AppendJSONClassSubstring(std::ostream& os) const {
  // The flag selects one form or the other: zero writes the CChordLite members, without the
  // distances, and any other value writes the vector alone.
  if (mReservedFlag == 0) return CChordLite::AppendJSONClassSubstring(os);
  os << "\"VectorRep\":[";
  const std::vector<float> v = GetChordVectorRepresentation();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i != 0) os << ", ";
    // Every value is 0 or 1: written as a stream writes those floats.
    os << (v[i] == 1.0f ? '1' : '0');
  }
  return os << ']';
}

std::ostream& CHarmAnlsChordForOstra::AppendJSONString(std::ostream& os) const {
  os << '{';
  AppendJSONClassSubstring(os);
  return os << '}';
}

// The presence of "VectorRep" decides the form, and the chord members are then not read. A refused
// vector yields the default chord, since the object filled here is new.
CHarmAnlsChordForOstra CHarmAnlsChordForOstra::FromDictionary(platform::JsonValue const& dict) {
  const platform::JsonValue vector = dict["VectorRep"];
  if (vector.IsMissing()) return CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite::FromDictionary(dict)));
  CHarmAnlsChordForOstra chord;
  // A vector longer than the layout is refused whole, without reading it.
  if (!vector.IsArray() || vector.size() != kVectorSize) return chord;
  std::vector<float> values;
  values.reserve(kVectorSize);
  for (std::size_t i = 0; i < kVectorSize; ++i) {
    // Compared as a double before narrowing, because a value very close to 1 could round to 1.0f
    // and be accepted. The 0.5 makes SetFromChordVectorRepresentation refuse the vector, where a 0
    // would pass as a cleared flag.
    const auto value = vector[i].DoubleValue();
    // A non-number element is no 0 or 1: the vector is refused.
    values.push_back(value && (*value == 0.0 || *value == 1.0) ? static_cast<float>(*value) : 0.5f);
  }
  chord.SetFromChordVectorRepresentation(values);
  return chord;
}

}  // namespace tessaloom
