// CNote: a note number (0..127, -1 = undefined) with the spelling of its key.
//
//   CNote note(61, TEnh_b);            // D flat 3 (note 60 is C3 by default)
//   note.Name(CurrentChordNamePrefs);  // "D♭3"
//   note.SetFromString("F#-1", CurrentChordNamePrefs);  // note 18
//
// The setters keep the note number within -1..127 (255 counts as -1) and the
// spelling valid for the key, or undefined (TEnh_Undef). The spelling is
// mutable: the respelling operations are const and change nothing else.
//
// Octave rule of the octave-placing operations: key k in octave o is note
// k + 12 + 12 * o for o in -1..9, capped at 127; an octave above 9 gives
// octave 8 and one below -1 gives octave -1.
#ifndef TESSALOOM_THEORY_NOTE_H_
#define TESSALOOM_THEORY_NOTE_H_

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/my_set.h"

namespace tessaloom {

class CScaleHeavy;

class CNote {
 public:
  // The undefined note {-1, TEnh_Undef}.
  constexpr CNote() = default;
  // Note number -1 or 255 gives -1; others are clamped into 0..127. The
  // spelling is made valid unless it is TEnh_Undef.
  constexpr CNote(long noteNr, TEnh e) : mNoteNr(SanitizedNoteNr(noteNr)), mEnh(e) {
    if (e != TEnh_Undef) MakeSensefulEnhAssumingCMajor();
  }
  // The key placed in octave `oct`; key 15 gives note -1. Other key numbers
  // are brought into 0..11 first (negative ones and 255 give 0). The spelling
  // is the key's, made valid unless it is TEnh_Undef.
  constexpr CNote(CKeyEnh const& key, int oct) : CNote(key.mKeyNr, key.mEnh, oct) {}
  constexpr CNote(std::pair<int, TEnh> key, int oct) : CNote(key.first, key.second, oct) {}

  // Setters. SetNoteNr, SetKeyNr and SetOct leave the spelling as it is.
  void SetNoteNr(long noteNr);
  void SetEnh(TEnh e) const;
  void SetEnhAndDontMakeSenseful(TEnh e) const;
  void SetNoteNrAndEnh(long noteNr, TEnh e);
  void SetNoteNrAndMakeSensefulEnhAssumingCMajor(long noteNr);
  // Keeps the octave (that of note 0 for an undefined note) and takes the key
  // key mod 12.
  void SetKeyNr(int key);
  void SetKeyNrAndEnhAssumingCMajor(int key);
  // Keeps the key (C for an undefined note) and moves it to octave `oct`.
  void SetOct(int oct);
  // Makes this CNote_Undef.
  void Clear();
  // Adds the interval and folds the sum into 0..127 by whole octaves, keeping
  // the key of the sum; the spelling stays. An undefined note stays.
  void AddIntvlAndClampToKey(int intvl);

  // Queries.
  TEnh Enh() const { return mEnh; }
  // Note number -1 or 255.
  bool IsUndef() const { return mNoteNr == -1 || mNoteNr == 255; }
  // 15 for note -1, else the note number modulo 12.
  int KeyNr() const;
  CKeyEnh KeyEnh() const { return {KeyNr(), mEnh}; }
  // An undefined note counts as black (its key 15 is 3 modulo 12).
  bool IsBlackKey() const;
  bool HasSensefulEnh() const;

  friend constexpr bool operator==(CNote const& a, CNote const& b) = default;
  // By note number, then by spelling (ascending).
  constexpr bool operator<(CNote const& other) const {
    if (mNoteNr != other.mNoteNr) return mNoteNr < other.mNoteNr;
    return mEnh < other.mEnh;
  }

  // Respelling. MakeSensefulEnhAssumingCMajor keeps a spelling the key can
  // have and otherwise chooses the one that suits C major. The shifts respell
  // one letter up (towards flats) or down (towards sharps); unlike the free
  // functions they take triple accidentals and TEnh_Undef as they are, and an
  // undefined note uses the row of D, G and A.
  void MakeSensefulEnhAssumingCMajor() const;
  void EnhShiftToFlats() const;
  void EnhShiftToSharps() const;
  void EnhShift() const;
  // Takes the scale's spelling of the note's key (7 included); the note
  // number stays. An undefined note gets 7. Defined with the scales.
  void AdjustEnhToScale(CScaleHeavy const& scale) const;

  // Names. OctName: the octave number as text ("" for an undefined note) in
  // the preferences' numbering. KeyName and KeyNameWithoutEnh give
  // "Undefined" for an undefined note. Name: key name and octave, "C3".
  std::string OctName(CChordNamePrefs const& prefs) const;
  std::string KeyName(CChordNamePrefs const& prefs) const;
  std::string KeyNameWithoutEnh(CChordNamePrefs const& prefs) const;
  std::string Name(CChordNamePrefs const& prefs) const;

  // Reads a key name at the start of the text (CKeyEnh::SetFromString). No
  // key name gives {-1, TEnh_Undef} and 0; otherwise the note keeps its
  // octave and takes the key and its spelling, and the index after the name
  // is returned (Unicode sharp and flat signs counted as one character).
  int SetKeyNrAndEnhAssumingCMajorFromString(std::string_view text, CChordNamePrefs const& prefs);
  // A key name followed by an octave number read as atoi reads it (no digits
  // read as 0) in the preferences' numbering. False, and the undefined note,
  // when the text holds no key name.
  bool SetFromString(std::string_view text, CChordNamePrefs const& prefs);

  // Texts. Trace writes nothing.
  void Trace() const {}
  // {"name":"C3","nr":60,"enh":"neutral"}
  void AppendJSONString(std::ostream& os) const;

  long mNoteNr = -1;
  mutable TEnh mEnh = TEnh_Undef;

 private:
  static constexpr long SanitizedNoteNr(long n) {
    if (n == -1 || n == 255) return -1;
    return n < 0 ? 0 : (n > 127 ? 127 : n);
  }
  // The note of key 0..11 in octave `oct` by the octave rule.
  static constexpr long NoteNrInOctave(int key, int oct) {
    long n = key;
    if (oct > 9) {
      n += 108;
    } else if (oct >= -1) {
      n += 12 + 12L * oct;
    }
    return n > 127 ? 127 : n;
  }
  constexpr CNote(int keyNr, TEnh e, int oct) : mEnh(e) {
    if (keyNr != 15) {
      const int key = (keyNr < 0 || keyNr == 255) ? 0 : (keyNr > 127 ? 127 : keyNr) % 12;
      mNoteNr = NoteNrInOctave(key, oct);
    }
    if (e != TEnh_Undef) MakeSensefulEnhAssumingCMajor();
  }
  // The note number of the octave's C that the octave-keeping setters keep.
  long OctaveBase() const;
  // Reads a key name, then as SetKeyNrAndEnhAssumingCMajorFromString.
  key_enh_internal::KeyNameRead ReadKeyKeepingOctave(std::string_view text,
                                                     CChordNamePrefs const& prefs);
};

// "CNote: C3 (NoteNr 60, Enh neutral)", named with CurrentChordNamePrefs.
std::ostream& operator<<(std::ostream& os, CNote const& note);

inline constexpr CNote CNote_Undef{};

// Intervals and directions between notes; -129 when either note is undefined.
// The note-number functions take -1 and 255 as undefined, the key functions -1.
int IntvlFromTo(CNote const& a, CNote const& b);
int KeyIntvlFromTo(CNote const& a, CNote const& b);
int SmallestKeyIntvlBetween(CNote const& a, CNote const& b);
int AbsKeyIntvlFromTo(CNote const& a, CNote const& b);
int DistanceBetween(CNote const& a, CNote const& b);
int KeyDistanceBetween(CNote const& a, CNote const& b);
TKeyDirection KeyDirectionFrom(CNote const& a, CNote const& b);

// Key numbers as intervals 0..11 above `root`, and back; root 15 gives an
// empty set. The interval set has the default wrap interval.
CIntvlSet ConvertKeyNrSetToIntvlSet(CMySet<int> const& keys, int root);
CMySet<int> ConvertIntvlSetToKeyNrSet(CIntvlSet const& intervals, int root);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_NOTE_H_
