// CSignKeyNoEnh: a key signature as a key number and a major or minor kind,
// without spelling.
//
//   CSignKeyNoEnh aMinor(9, TSignKeyTypeNoUndef::Minor);
//   aMinor.ParallelSignKey();           // {0, Major}: C major
//   aMinor.KeyNrToSignKeyKeyNr(4);      // 7: E is the fifth of A
//   aMinor.SignKey();                   // the full A minor key signature
//   aMinor.AppendJSONString(os);        // {"RootKeyNr":9,"Type":"minor"}
//
// Its JSON names the kinds "major" and "minor"; the reader also takes "min".
#ifndef TESSALOOM_THEORY_SIGN_KEY_NO_ENH_H_
#define TESSALOOM_THEORY_SIGN_KEY_NO_ENH_H_

#include <iosfwd>
#include <string>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

class CSignKeyLite;

class CSignKeyNoEnh {
 public:
  // The undefined key signature {15, Major}, equal to CSignKeyNoEnh_Undef.
  constexpr CSignKeyNoEnh() = default;
  // Key 15 stays 15, any other key number is reduced modulo 12 (-3 gives 9);
  // the kind is stored as given.
  constexpr CSignKeyNoEnh(int keyNr, TSignKeyTypeNoUndef type)
      : mRootKeyNr(keyNr == 15 ? 15 : KeyNrReducedModulo12(keyNr)), mSignKeyType(type) {}
  // The key number as it stands (15 stays 15, nothing is reduced); Minor for
  // a minor compact key signature, Major for any other kind.
  explicit CSignKeyNoEnh(CSignKeyLite const& signKey);
  // The root note's key (15 for an undefined root); the kind by the
  // minor-like split of the scale type.
  explicit CSignKeyNoEnh(CSignKeyHeavy const& signKey);

  // Key number 15; the kind does not count.
  bool IsUndef() const { return mRootKeyNr == 15; }

  // The full key signature on the key spelled C C# D Eb E F F# G G# A Bb B;
  // a copy of CSignKeyHeavy_Undef for key 15.
  CSignKeyHeavy SignKey() const;
  // The scale of SignKey().
  CScaleHeavy Scale() const;

  // (keyNr - root) reduced into 0..11; -1 when the root is 15.
  int DistToSignKeyRoot(int keyNr) const;
  // (keyNr - root) and (root + keyNr) reduced into 0..11; 15 when the
  // argument or the root is 15.
  int KeyNrToSignKeyKeyNr(int keyNr) const;
  int SignKeyKeyNrToKeyNr(int keyNr) const;

  // The relative key signature: minor gives the major three semitones up,
  // major the minor three down (A minor and C major). An undefined key
  // signature stays as it is.
  CSignKeyNoEnh ParallelSignKey() const;
  // ParallelSignKey() of a minor key signature, else this one.
  CSignKeyNoEnh IonicSignKey() const;

  // SignKey().Name(prefs): the root's name, "m" for minor; "Undef" for 15.
  std::string Name(CChordNamePrefs const& prefs) const;

  // {"RootKeyNr":<key number>,"Type":"major"|"minor"|"undef"}
  void AppendJSONString(std::ostream& os) const;
  // The reverse of AppendJSONString. "RootKeyNr" is an integer (or a string
  // that starts with one), reduced as the constructor does; a missing or
  // non-numeric one gives key 15, so a damaged record never reads as C.
  // "Type" "minor" or "min" gives Minor, any other text and a missing or
  // non-text member Major; the kind is read for key 15 too.
  static CSignKeyNoEnh FromJSONDict(platform::JsonValue const& dict);

  // Trace family: "CSignKeyNoEnh: Name <name>, RootKey <key name>, Type
  // <kind>", or "CSignKeyNoEnh_Undef" for key 15, each followed by a line end.
  // TraceStr returns a per-thread buffer of at most 1022 characters that the
  // next call on the same thread overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  void TraceForInitializerList() const {}

  friend constexpr bool operator==(CSignKeyNoEnh const& a, CSignKeyNoEnh const& b) = default;

  int mRootKeyNr = 15;
  TSignKeyTypeNoUndef mSignKeyType = TSignKeyTypeNoUndef::Major;
};

inline constexpr CSignKeyNoEnh CSignKeyNoEnh_Undef{};

void TraceStream(std::ostream& os, CSignKeyNoEnh const& signKey);
std::ostream& operator<<(std::ostream& os, CSignKeyNoEnh const& signKey);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SIGN_KEY_NO_ENH_H_
