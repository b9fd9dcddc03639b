// Spelling and layout preferences for every name the library writes or reads,
// and the three preference sets it exports.
#ifndef TESSALOOM_THEORY_CHORD_NAME_PREFS_H_
#define TESSALOOM_THEORY_CHORD_NAME_PREFS_H_

#include <cstdint>
#include <string>

namespace tessaloom {

// A plain aggregate copied by value. The default member values are those of
// CurrentChordNamePrefs, so `CChordNamePrefs{}` is the library's default set.
struct CChordNamePrefs {
  bool mGermanH = false;             // natural B is named "H"
  bool mGermanB = false;             // B flat is named "B"
  bool mGermanAccidentals = false;   // "Cis", "Des" instead of C#, Db
  std::int32_t mAsciiAccidentals = 0;  // 0: Unicode sharp and flat, else "#" and "b"
  bool mSolfege = false;             // Do, Re, Mi, ...
  bool mLocalizeSolfege = false;     // solfege syllables through the bundle
  std::int32_t mOctaveNumbering = 0;   // 0: note 60 is octave 3; 2: octave 5; else 4
  bool mLowerCaseMinorRoot = false;
  bool mNoSlashForCloseChords = true;
  bool mOmitBassOnlyIntervalFromOptions = true;
  std::int32_t mMajorSeventhStyle = 0;  // 1 "j7", 2 "maj7", else "ma7"
  std::int32_t mUnreadSetting1 = 0;     // carried for the host only
  bool mCommaSeparatedNameParts = false;
  std::int32_t mUnreadSetting2 = 4;     // carried for the host only
  std::int32_t mOptionsListStyle = 0;   // 1: options after the first in parentheses
  std::int32_t mFunctionLetters = 0;    // 1: function letters, else Roman numerals
  std::int32_t mNoSpaceBetweenNameParts = 1;
  std::int32_t mNoSpaceAroundSlash = 1;
  std::string mBassSeparators = "/";

  friend bool operator==(CChordNamePrefs const&, CChordNamePrefs const&) = default;
};

namespace chord_name_prefs_internal {
struct ChordNamePrefsGlobals {
  CChordNamePrefs current;
  CChordNamePrefs pendrix;
  CChordNamePrefs nonUtf8;
};
// Builds the three exported sets, once, on first use (a function-local
// static), and returns them.
const ChordNamePrefsGlobals& InitChordNamePrefsGlobals();
}  // namespace chord_name_prefs_internal

// The exported sets, references into the one object built by
// InitChordNamePrefsGlobals. An inline variable is initialized before every
// later variable of each file that includes this header, so no static
// initializer of the library or the host can see a set unbuilt.
//
// The default set, used wherever an operation takes no preferences.
inline const CChordNamePrefs& CurrentChordNamePrefs = chord_name_prefs_internal::InitChordNamePrefsGlobals().current;
// Blanks between the name parts and around the slash, comma-separated parts.
inline const CChordNamePrefs& CurrentChordNamePrefs_Pendrix =
    chord_name_prefs_internal::InitChordNamePrefsGlobals().pendrix;
// As the default set, with ASCII accidentals.
inline const CChordNamePrefs& ChordNamePrefsNonUTF8 = chord_name_prefs_internal::InitChordNamePrefsGlobals().nonUtf8;

// A copy of CurrentChordNamePrefs with a blank between the name parts and
// blanks around the slash.
CChordNamePrefs CurrentChordNamePrefs_SpaceBetweenNamePartsAndSlash();

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_CHORD_NAME_PREFS_H_
