// CSignKeyHeavy: a full key signature, a root with a major or minor kind that
// carries the whole scale of its key (root note, the spelling of every key,
// the scale data), so that notes and chords can be measured against it.
//
//   CSignKeyHeavy key;                                   // undefined
//   key.SetFromSignsCountAndType(-3, TSignKeyTypeNoUndef::Major);  // E flat major
//   key.Name(CurrentChordNamePrefs);                     // "E♭"
//   key.EnhForKeyNr(8);                                  // TEnh_b: A flat
//   key.AppendJSONString(os);  // {"root":{"name":"E♭-2","nr":3,"enh":"flat"},"type":"maj"}
//
// A key signature is a CScaleHeavy without fields of its own, copied and
// compared as one. Its own constructors give it scale type st_maj or st_min;
// the setters it inherits may set other types, whose kind is then read
// through the minor-like split of the scale types.
#ifndef TESSALOOM_THEORY_SIGN_KEY_HEAVY_H_
#define TESSALOOM_THEORY_SIGN_KEY_HEAVY_H_

#include <iosfwd>
#include <string>
#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

class CSignKeyNoEnh;

class CSignKeyHeavy : public CScaleHeavy {
 public:
  // The undefined key signature, equal to CSignKeyHeavy_Undef.
  constexpr CSignKeyHeavy() = default;
  // The note's key (its number reduced modulo 12, the octave dropped) with
  // the note's spelling; an undefined note gives the undefined key signature.
  CSignKeyHeavy(CNote const& root, TSignKeyTypeNoUndef const& type);
  // The key as a scale takes it: a number outside 0..11 becomes the root's
  // note number, clamped to 0..127, not reduced. A key whose root comes out
  // undefined (15, -1, 255) gives the undefined key signature.
  CSignKeyHeavy(CKeyEnh const& root, TSignKeyTypeNoUndef const& type);
  // The key number reduced modulo 12 and spelled C C# D Eb E F F# G G# A Bb B;
  // 15 gives the undefined key signature.
  CSignKeyHeavy(int keyNr, TSignKeyTypeNoUndef const& type);
  // The key number with its kind, the root left unspelled (7): the scale
  // spells its keys from the unspelled root. Key 15 gives the undefined key
  // signature.
  explicit CSignKeyHeavy(CSignKeyNoEnh const& signKey);

  // As the CKeyEnh constructor, on this object; the custom scale data is
  // reset too.
  void SetRootKeyEnhAndSignKeyType(CKeyEnh const& root, TSignKeyTypeNoUndef type);
  // The key signature of a key-signature name ("Eb", "c minor";
  // sign_key_parser.h). It hides the scale's reader of scale names.
  void SetFromString(std::string_view text, CChordNamePrefs const& prefs);

  // The root note number is -1 or 255.
  bool IsUndef() const;
  CNote const& RootNote() const { return mRootNote; }
  // {15, root spelling} for an undefined root, else the root note number
  // reduced into 0..11 (also when written below -1) with the root's spelling.
  CKeyEnh RootKeyEnh() const;
  // SetRootNote (inherited): the root becomes the note's key (-1 stays -1)
  // with the note's spelling, made valid unless it is TEnh_Undef; the scale
  // type stays.

  // Minor for a minor-like scale type, Major otherwise (also when undefined).
  TSignKeyTypeNoUndef SignKeyType() const;
  // Loads the st_maj or st_min row of the scale table unless that type is
  // already set, and respells; the root and the custom data stay.
  void SetSignKeyType(TSignKeyTypeNoUndef type);
  // Respells the root (same note number) with the spelling whose key
  // signature of this kind needs the fewest accidentals, as a chord of the
  // kind on the root is respelled (a tie keeps the spelling, then prefers
  // flats: A# major becomes Bb major, F# major stays), and respells the keys.
  // An undefined root stays.
  void SetRootNoteEnhWithLeastSigns();
  // The key signature with `signsCount` accidentals (positive sharps,
  // negative flats). A count outside -7..7 is brought into it by steps of 12
  // (-8 gives 4, 8 gives -4, 19 gives 7), for any int in constant time. The
  // root is always defined afterwards; the custom data stays.
  void SetFromSignsCountAndType(int signsCount, TSignKeyTypeNoUndef type);

  // SignsCount() and SignsCountAbs() (inherited): the scale's signed count of
  // accidentals (0 when undefined), and that count plus 12 when it is
  // negative (three flats give 9).

  CScaleHeavy const& Scale() const { return *this; }

  // "Undef" for an undefined root; else the root's key name, followed by "m"
  // for a minor-like scale type.
  std::string Name(CChordNamePrefs const& prefs) const;

  // AppendJSONString (inherited) writes the scale JSON,
  // {"root":<CNote JSON>,"type":"<scale-type JSON word>"}.
  //
  // The reverse of AppendJSONString: the root from "root" ("nr", "enh"), the
  // kind from the scale type under "type" by the minor-like split (a missing
  // or unknown type gives Major). A missing or malformed "root" or "nr" gives
  // the undefined key signature. The root's octave is dropped and the scale
  // type becomes st_maj or st_min whatever type the text named.
  static CSignKeyHeavy FromJSONDict(platform::JsonValue const& dict);

  // Trace family: "CSignKeyHeavy: Name <name>, RootNote <note> (Enh <word>)
  // Scale: " followed by the scale's trace and a line end. TraceStr returns a
  // per-thread buffer with at most the first 1022 characters, overwritten by
  // the next call on the same thread.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  void TraceForInitializerList() const {}
};

void TraceStream(std::ostream& os, CSignKeyHeavy const& signKey);
std::ostream& operator<<(std::ostream& os, CSignKeyHeavy const& signKey);

namespace sign_key_internal {

// The spelling that CChordHeavy::SetRootNoteEnhWithLeastSigns gives the root
// of a minor (or else major) triad on `root`: the one whose scale needs the
// fewest accidentals; a tie keeps the given spelling (made valid, or chosen as
// C major spells the key when it is 7), then prefers flats. A root that no
// chord can hold (key 15, -1, 255) gives its spelling back.
TEnh EnhWithLeastSignsForSignKeyRoot(CKeyEnh const& root, TSignKeyTypeNoUndef type);

}  // namespace sign_key_internal

// The undefined key signature (root note -1, scale type st_Undef), a
// compile-time constant, so no static initializer can see it unbuilt.
inline constexpr CSignKeyHeavy CSignKeyHeavy_Undef{};

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SIGN_KEY_HEAVY_H_
