// CChordLite: the compact chord. A spelled root, a spelled bass and the
// twelve-bit mask of the chord tones above the root, in a fixed-size record
// without pointers: the form the harmonic analysis, the Markov model and the
// JSON formats carry.
//
//   CChordLite chord("Bb7(#9)/D", CurrentChordNamePrefs);  // parsed (chord_parser.cpp)
//   chord.mRootKeyEnh;                                    // {10, flat}
//   chord.mBassKeyEnh;                                    // {2, neutral}
//   chord.mSemitones;                                     // 0x499: 0 3 4 7 10
//   chord.ToChordHeavy(24).Name(CurrentChordNamePrefs);   // "B♭7/♯9/D"
//   chord.AppendJSONString(os);
//   // {"RootKeyEnh":{"KeyNr":"10","Enh":"flat"}, "BassKeyEnh":{...}, "Semitones":1177}
//
// Root key 15 marks the chords without root: spelling 7 the undefined chord,
// 0 no chord (yield), 1 no chord (force). Bass key 15 means no bass of its
// own. A bass that is no chord tone is not in the mask.
//
// Records that extend this one (the analysis chords) add fields after these;
// every operation here reads and writes only the fields below, so comparisons
// and hash codes of derived records see only their chord.
#ifndef TESSALOOM_THEORY_CHORD_LITE_H_
#define TESSALOOM_THEORY_CHORD_LITE_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

class CSignKeyHeavy;
class CSignKeyLite;

class CChordLite {
 public:
  // The undefined chord, equal to CChordLite_Undef.
  constexpr CChordLite() = default;
  constexpr CChordLite(CKeyEnh root, CKeyEnh bass, CSemitones semitones)
      : mRootKeyEnh(root), mBassKeyEnh(bass), mSemitones(semitones) {}

  // Parsed from a chord symbol (chord_parser.h); every field is overwritten.
  // A null pointer reads as the empty text.
  CChordLite(std::string_view text, CChordNamePrefs const& prefs);
  CChordLite(char const* text, CChordNamePrefs const& prefs);
  void SetFromString(std::string_view text, CChordNamePrefs const& prefs);

  // ------------------------------------------------------------ comparison
  // Equal masks.
  bool EqualExceptRootAndBass(CChordLite const& other) const;
  // Equal root keys, bass keys and masks; spellings ignored.
  bool EqualWithoutEnh(CChordLite const& other) const;
  // Equal roots and basses with their spellings, and masks.
  bool EqualWithoutDir(CChordLite const& other) const;
  // As EqualWithoutDir, and both directions equal.
  bool EqualIncludingDir(CChordLite const& other) const;
  friend bool operator==(CChordLite const& a, CChordLite const& b) { return a.EqualWithoutDir(b); }
  friend bool operator!=(CChordLite const& a, CChordLite const& b) { return !a.EqualWithoutDir(b); }
  // Root key ascending, root spelling descending, bass key ascending, bass
  // spelling descending, mask ascending (C# before Db).
  bool operator<(CChordLite const& other) const;

  // ------------------------------------------------------------ states
  // Root key 15: the undefined chord and both no-chord states.
  bool IsUndef() const { return mRootKeyEnh.mKeyNr == 15; }
  // Only the root changes.
  void SetUndef() { mRootKeyEnh = {15, TEnh_Undef}; }
  void SetNoChordYield() { mRootKeyEnh = {15, TEnh_bb}; }
  void SetNoChordForce() { mRootKeyEnh = {15, TEnh_b}; }
  bool IsNoChordYield() const { return mRootKeyEnh == CKeyEnh(15, TEnh_bb); }
  bool IsNoChordForce() const { return mRootKeyEnh == CKeyEnh(15, TEnh_b); }
  bool HasBassNote() const { return mBassKeyEnh.mKeyNr != 15; }
  // Defined root and bass that differ in key or spelling.
  bool IsSlashChord() const;

  // ------------------------------------------------------------ basic chord and intervals
  // The basic kind of the mask. The bass takes no part: one that is no chord
  // tone has no bit in the mask.
  CChordHeavy::TBasicChord BasicChord() const;
  // Minor for a mask with 3, 6 and 10 (the half-diminished chord is named as
  // a minor chord with options), else BasicChord().
  CChordHeavy::TBasicChord BasicChordForNaming() const;
  CSemitones BasicChordSemitones() const;
  // The mask without the basic chord's bits.
  CSemitones OptionsSemitones() const;
  bool HasBasicChordIntvl(int i) const;
  bool HasOptionsIntvl(int i) const;
  // No bass, an undefined root, or a bass that is no chord tone.
  bool BassKeyEnhHasIntvlAlone() const;
  // False when the bass is a chord tone, else whether its interval is i.
  bool BassKeyEnhHasThisIntvlAlone(int i) const;
  // i in 0..11 and in the mask.
  bool HasIntvlButNotInBassKeyEnhAlone(int i) const;
  // Bass key minus root key (-11..11); -129 when either is 15.
  int KeyIntvlFromRootToBass() const;
  // The same reduced into 0..11, or -129.
  int AbsKeyIntvlFromRootToBass() const;
  // Folded into -6..5, or -129.
  int SmallestKeyIntvlBetweenRootAndBass() const;
  // 0..6 around the circle of keys, or -129.
  int KeyDistanceBetweenRootAndBass() const;

  // ------------------------------------------------------------ quantization and key numbers
  // The note moved onto the nearest chord tone in the direction's sense; an
  // undefined note (-1 or 255), an undefined root or an empty mask leave it.
  long QuantizeToChord(long noteNr, TQuantizeDirection dir) const;
  long _QuantizeToSemitones(long noteNr, TQuantizeDirection dir, CSemitones const& semitones) const;
  long QuantizeToBasicChord(long noteNr, TQuantizeDirection dir) const;
  // (keyNr - root) and (root + chordKeyNr) reduced into 0..11; 15 when
  // either is 15.
  int ChordKeyNrFromKeyNr(int keyNr) const;
  int KeyNrFromChordKeyNr(int chordKeyNr) const;

  // ------------------------------------------------------------ conversion
  // The no-chord states give copies of the full no-chord chords, the
  // undefined chord an empty chord with the wrap interval; otherwise the root
  // in the comping window with one note per mask bit and the bass in the
  // bass octave.
  CChordHeavy ToChordHeavy(int wrapIntvl) const;
  // Root, bass (the lowest note when it lies in the bass octave and differs
  // from the root in key or spelling; an unspelled note on the root's key
  // counts as the root) and mask of the chord; the directions and the flag
  // stay.
  void SetFromChordHeavy(CChordHeavy const& chord);

  // ------------------------------------------------------------ in a key
  // Defined in chord_in_key.cpp; include sign_key_lite.h to call them.
  //
  // The degree (0 the key's root) of the root's and of the bass's key; -1
  // when it is no degree, for key 15 (so without bass) or an undefined key.
  int RootNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const;
  int BassNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const;
  // CChordHeavy::HarmFuncIn and HarmFuncName of ToChordHeavy(24).
  int HarmFuncIn(CScaleHeavy const& scale) const;
  std::string HarmFuncNameIn(CSignKeyHeavy signKey, CChordNamePrefs const& prefs) const;
  // The compact chord's own rule, on the mask: false for a chord without
  // root, the lone root (mask 1), an undefined key or a root outside the key;
  // otherwise the tones the chord's kind asks for must lie in the key: none
  // for major, augmented and dominant seventh chords; the third, fifth and
  // seventh as present for minor, minor seventh, minor-major seventh, major
  // seventh, diminished, power and sus chords; for any other mask the fifth
  // when it has one and the minor seventh when it has both. No allocation.
  bool IsInSignKeyRegardlessOfEnh(CSignKeyHeavy const& signKey) const;
  // The same in the full key signature of the compact one (minor for Minor,
  // major for any other kind, Undef included); false for an undefined root.
  bool IsInSignKeyRegardlessOfEnh(CSignKeyLite const& signKey) const;

  // ------------------------------------------------------------ hash, JSON, trace
  // mask + root key * 2^24 + root spelling * 2^28 + bass key * 2^32 + bass
  // spelling * 2^36, each field as a signed number (two's complement sum).
  long long GetChordHashCode() const;
  // Reads the bit fields back: the mask's low 12 bits, each key and spelling
  // from its four bits. A key 12..14 gives the undefined key {15, 7}; a
  // spelling the key cannot have gives 7. The directions and the flag stay.
  void SetFromChordHashCode(long long code);

  // "RootKeyEnh":{...}, "BassKeyEnh":{...}, "Semitones":145 (the members
  // only, for a derived record's writer).
  std::ostream& AppendJSONClassSubstring(std::ostream& os) const;
  // The members in braces.
  std::ostream& AppendJSONString(std::ostream& os) const;
  // The reverse of AppendJSONString. A root from "RootKeyEnh", else the key
  // number under "RootKeyNr" with spelling 7. A missing or non-numeric key
  // number gives the undefined key {15, 7}, so a damaged record never reads
  // as C; one outside 0..11 other than 15 gives 15, with spelling 7 unless
  // it is a no-chord spelling. The bass likewise. The mask keeps the low 12
  // bits of "Semitones" (missing: 0).
  static CChordLite FromDictionary(platform::JsonValue const& dict);

  // Trace family: "CChordLite: <name>  RootKeyEnh <key trace>, BassKeyEnh
  // <key trace>, Semitones <mask trace>", named as CChordHeavy::Name names
  // ToChordHeavy(24) under CurrentChordNamePrefs. TraceStr returns a
  // per-thread buffer that the next call on the same thread overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  void TraceForInitializerList() const {}

  CKeyEnh mRootKeyEnh{15, TEnh_Undef};
  TKeyDirection mRootKeyDirection = TKeyDirection_Closest;
  CKeyEnh mBassKeyEnh{15, TEnh_Undef};
  TKeyDirection mBassKeyDirection = TKeyDirection_Closest;
  CSemitones mSemitones;
  std::uint8_t mReservedFlag = 0;
};

void TraceStream(std::ostream& os, CChordLite const& chord);
std::ostream& operator<<(std::ostream& os, CChordLite const& chord);

inline constexpr CChordLite CChordLite_Undef{};
inline constexpr CChordLite CChordLite_NoChordYield{CKeyEnh(15, TEnh_bb), CKeyEnh_Undef, CSemitones()};
inline constexpr CChordLite CChordLite_NoChordForce{CKeyEnh(15, TEnh_b), CKeyEnh_Undef, CSemitones()};

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_CHORD_LITE_H_
