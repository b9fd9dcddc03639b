// CSignKeyLite: the compact key signature, a spelled root with a
// TSignKeyType. The form in which the harmonic analysis stores its key
// signatures and writes them as JSON; also the list of the thirty key
// signatures the host offers.
//
//   CSignKeyLite ebMinor(CKeyEnh_Eb, TSignKeyType::Minor);
//   ebMinor.NameShort(ChordNamePrefsNonUTF8);   // "Ebm"
//   ebMinor.SignsCount();                       // -6
//   ebMinor.ParallelSignKey();                  // Gb major
//   ebMinor.AppendJSONString(os);
//   // {"CKeyEnh":{"KeyNr":" 3","Enh":"flat"},"Type":"minor"}
//
// Undefined when the key number is 15 or the kind Undef. Kinds outside 0..2
// can be written into the field; every operation accepts them and says what
// it gives.
#ifndef TESSALOOM_THEORY_SIGN_KEY_LITE_H_
#define TESSALOOM_THEORY_SIGN_KEY_LITE_H_

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/semitones.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_no_enh.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

class CSignKeyLite {
 public:
  // The undefined key signature {{15, 7}, Undef}, equal to
  // CSignKeyLite_Undef.
  constexpr CSignKeyLite() = default;
  constexpr CSignKeyLite(CKeyEnh const& root, TSignKeyType type) : mRootKeyEnh(root), mSignKeyType(type) {}
  // An undefined root gives CSignKeyLite_Undef. Otherwise the root's key with
  // its spelling, and Minor for a minor-like scale type, Major for any other
  // (an undefined scale type on a defined root included).
  explicit CSignKeyLite(CSignKeyHeavy const& signKey);
  // The key signature of a name ("Eb", "c minor", "F#m"; sign_key_parser.h)
  // under CurrentChordNamePrefs. A null pointer reads nothing:
  // CSignKeyLite_Undef.
  explicit CSignKeyLite(std::string_view text);
  explicit CSignKeyLite(char const* text);

  // Key number 15 or kind Undef.
  constexpr bool IsUndef() const { return mRootKeyEnh.mKeyNr == 15 || mSignKeyType == TSignKeyType::Undef; }

  // {root, 0xAB5} for Major, {root, 0x5AD} for Minor, CScaleLite_Undef for
  // any other kind.
  CScaleLite Scale() const;
  // 0xAB5 for Major, 0x5AD for Minor, 0 otherwise.
  CSemitones Semitones() const;
  // The full key signature on the root, minor for Minor and major for any
  // other kind (Undef on a defined root too); key 15 gives the undefined one.
  CSignKeyHeavy ToSignKeyHeavy() const;
  // The key reduced modulo 12 (15 stays); Minor for Minor, else Major.
  CSignKeyNoEnh ToSignKeyNoEnh() const;
  // The root unchanged, also for kind Undef, with 0xAB5 for Major, 0x5AD for
  // Minor and 0 otherwise (CHarmCenterLite(CSignKeyLite) drops the root of an
  // undefined kind instead).
  CHarmCenterLite ToHarmCenter() const;

  // As those of CSignKeyNoEnh, with -1 (the distance) and 15 also for kind
  // Undef.
  int DistToSignKeyRoot(int keyNr) const;
  int KeyNrToSignKeyKeyNr(int keyNr) const;
  int SignKeyKeyNrToKeyNr(int keyNr) const;

  // The signed count of accidentals of the spelled key signature (positive
  // sharps, negative flats; 0 for kinds other than Major and Minor), and its
  // absolute value.
  int SignsCount() const;
  int SignsCountAbs() const;

  // The relative key signature, spelled by the accidentals of this one:
  // A major gives F# minor, Bb minor Db major, Ab minor Cb major, C# major
  // A# minor. An undefined key signature, or a kind other than Major and
  // Minor, gives CSignKeyLite_Undef.
  CSignKeyLite ParallelSignKey() const;
  // ParallelSignKey() for Minor, else this key signature.
  CSignKeyLite IonicSignKey() const;

  // Respells the root (key number unchanged) with the spelling whose key
  // signature needs the fewest accidentals, as a minor (for Minor) or major
  // triad on the root is respelled: A# major becomes Bb major. Nothing for an
  // undefined key signature.
  void SetRootNoteEnhWithLeastSigns();

  // "Undef" when undefined; else the root's name, followed by "m" for Minor.
  std::string NameShort(CChordNamePrefs const& prefs) const;
  // "Undef" when undefined; else the root's name followed by " Major" for
  // Major and " Minor" for any other kind.
  std::string NameLong(CChordNamePrefs const& prefs) const;

  // Root and kind equal.
  friend constexpr bool operator==(CSignKeyLite const& a, CSignKeyLite const& b) = default;
  // By kind (every major before every minor), then key number, then spelling
  // descending (a sharp before a natural before a flat).
  constexpr bool operator<(CSignKeyLite const& other) const {
    if (mSignKeyType != other.mSignKeyType) return mSignKeyType < other.mSignKeyType;
    if (mRootKeyEnh.mKeyNr != other.mRootKeyEnh.mKeyNr) return mRootKeyEnh.mKeyNr < other.mRootKeyEnh.mKeyNr;
    return mRootKeyEnh.mEnh > other.mRootKeyEnh.mEnh;
  }

  // {"CKeyEnh":<the root's JSON>,"Type":"minor"|"major"|"undef"}. The
  // library has no reader for it.
  void AppendJSONString(std::ostream& os) const;
  // "CSignKeyLite(CKeyEnh(CKeyEnh(3, TEnh_b)), TSignKeyType::Minor)": C++
  // source that builds this value.
  std::string StringForInitializerList() const;

  // Trace family: "CSignKeyLite: <short name>  <the root's CKeyEnh trace>,
  // Type <kind>", without a line end. TraceStr returns a per-thread buffer of
  // at most 1022 characters that the next call on the same thread
  // overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  void TraceForInitializerList() const {}

  CKeyEnh mRootKeyEnh;
  TSignKeyType mSignKeyType = TSignKeyType::Undef;
};

inline constexpr CSignKeyLite CSignKeyLite_Undef{};

void TraceStream(std::ostream& os, CSignKeyLite const& signKey);
std::ostream& operator<<(std::ostream& os, CSignKeyLite const& signKey);

namespace sign_key_lite_internal {

// The thirty key signatures from seven flats to seven sharps, the fifteen
// majors (Cb .. C#) and then the fifteen minors (Ab .. A#); built on first
// use from compile-time constants.
const std::vector<CSignKeyLite>& AllSignKeysPossibleInTonvik();

}  // namespace sign_key_lite_internal

// The key signatures the host offers, in the order above. An inline variable:
// its initialization is ordered before that of every static object defined
// after this header in any translation unit, so static initializers can read
// it.
inline const std::vector<CSignKeyLite>& CSignKeyLite_AllSignKeysPossibleInTonvik =
    sign_key_lite_internal::AllSignKeysPossibleInTonvik();

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SIGN_KEY_LITE_H_
