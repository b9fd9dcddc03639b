// The chord-name parser: a chord symbol typed as text becomes a compact chord
// (root with spelling, bass, mask of the chord tones). Every text gives a
// chord; what the parser does not understand is skipped character by
// character.
//
//   CChordLite chord("F#m7b5", CurrentChordNamePrefs);   // {6, sharp}, 0x449
//   SetFromString("Bb7(#9)/D", heavy, CurrentChordNamePrefs);  // a full chord
//
// The reading, in order:
// - "undef", "-" (so "-7" too), "no chord" and "undefined" give the undefined
//   chord; "nochordforce", "no chord force" the no-chord (force) chord;
//   "nochordyield", "no chord yield", "nochord", "N.C." and "NC" the no-chord
//   (yield) chord. Each is a prefix at the very start of the text, in any
//   letter case.
// - The root: blanks, a letter A..H (a..h) and its accidental, as
//   CKeyEnh::SetFromString reads it; none leaves the root undefined and the
//   rest is read from the start. A comma right after the root is skipped
//   (the comma-separated names "C, m,7").
// - The basic chord: "maj" and "ma" are major (but "mad..." is "m" and
//   "add..."), "min", "mi", "m" and "-" minor, "aug" and "+" augmented,
//   "dim" and "o" (G#o, Co7) diminished, "ø" and "o/" not followed by a
//   bass half-diminished (Cø is Cm7b5), the sus2 and sus4 spellings, "drone"
//   the power chord; anything else is major and is read as options.
// - The bass: the text after the last bass separator of the preferences,
//   when it is a key name followed by nothing but blanks (blank, tab, CR, LF)
//   or closing brackets. Otherwise that text counts as options (Cm7/b5).
// - Options, from the basic chord to the end: the words of the option table
//   (chord_parser.cpp); "-" and "+" right before 5, 9, 11 or 13 are the flat
//   and the sharp; a "+" after a 7 or 9 is the sharp fifth (C7+ is C7#5).
//   A lone 9, 11 or 13 implies the seventh and the lower extensions; an
//   altered ninth or eleventh replaces the implied one.
// - Letter case: the text is lowered (ASCII only, no locale) except that an
//   upper-case M means major: "CM7", "CM9" and "CmM7" hold the major seventh,
//   while "CMi7", "CMin7" and "CMaj7" read as written.
#ifndef TESSALOOM_THEORY_CHORD_PARSER_H_
#define TESSALOOM_THEORY_CHORD_PARSER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

// The state of one parse; every entry point makes a fresh one.
class CChordSetFromStringHelper {
 public:
  // Overwrites `chord` with the chord of `text`.
  void SetFromString(std::string_view text, CChordLite& chord, CChordNamePrefs const& prefs);

  // The steps of SetFromString, on mLowerCaseString. Each may be called on
  // its own after mLowerCaseString is set.
  //
  // The no-chord words at the start: true, and `chord` set, on a hit.
  bool _StringShouldSetUndefOrNoChord(CChordLite& chord);
  // The basic-chord word at `pos`, which moves past it; sets mBasicChord.
  CSemitones _BasicChordSemitonesFromString(int& pos);
  // The bass after the last separator; the undefined key when there is none.
  CKeyEnh _BassKeyNrAndEnhFromString(CChordNamePrefs const& prefs);
  // The intervals the options from `pos` to the end add (first) and erase
  // (second), semitones 2..21 above the root.
  std::pair<CIntvlSet, CIntvlSet> _AddAndEraseIntvlsForOptionsFromString(int pos, CChordNamePrefs const& prefs);
  // One option at `pos`: its word is consumed and its intervals inserted, or
  // `pos` moves on by one character.
  void _AddAndEraseIntvlsForSingleOptionFromString(std::string_view text, int& pos, CIntvlSet& add,
                                                   CIntvlSet& erase);
  // Inserts 3 and 4.
  static void _EraseThirds(CIntvlSet& erase);

  // The basic chord the text named (0 until one is read); only the option
  // "7" reads it (9 for diminished, else 10).
  std::int32_t mBasicChord = 0;
  // The text lowered, with the Unicode sharp and flat as "#" and "b" and an
  // upper-case major M as "j" (the major-seventh letter).
  std::string mLowerCaseString;

 private:
  // Option intervals as bits (bit i for the interval i).
  struct TOptionIntvls {
    std::uint32_t add = 0;
    std::uint32_t erase = 0;
    // Added only because a lone 9, 11 or 13 implied them, and named
    // explicitly: an altered ninth or eleventh replaces an implied tone only.
    std::uint32_t implied = 0;
    std::uint32_t named = 0;
  };

  void ReadOptions(int pos, TOptionIntvls& intvls) const;
  void ReadOneOption(std::string_view text, int& pos, TOptionIntvls& intvls) const;
};

// Parses `text` into `chord` with a fresh helper.
void SetFromString(std::string_view text, CChordLite& chord, CChordNamePrefs const& prefs);
// Parses `text` as a compact chord and makes `chord` its full chord, with
// `chord`'s wrap interval.
void SetFromString(std::string_view text, CChordHeavy& chord, CChordNamePrefs const& prefs);

namespace chord_parser_internal {
struct ChordKeywordGlobals {
  std::vector<std::string> sus2;
  std::vector<std::string> sus4;
  std::vector<std::string> maj7;
  std::vector<std::string> maj9;
};
// Builds the exported keyword lists once, on first use.
const ChordKeywordGlobals& InitChordKeywordGlobals();
}  // namespace chord_parser_internal

// The keyword lists of the parser, longest first. References into one object
// built on first use, so no static initializer can see them unbuilt.
inline const std::vector<std::string>& s_sus2Keywords = chord_parser_internal::InitChordKeywordGlobals().sus2;
inline const std::vector<std::string>& s_sus4Keywords = chord_parser_internal::InitChordKeywordGlobals().sus4;
inline const std::vector<std::string>& s_maj7Keywords = chord_parser_internal::InitChordKeywordGlobals().maj7;
inline const std::vector<std::string>& s_maj9Keywords = chord_parser_internal::InitChordKeywordGlobals().maj9;

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_CHORD_PARSER_H_
