// Names of keys in the English, German and solfege conventions, the accidental
// signs, and the name tables the host reads.
#ifndef TESSALOOM_THEORY_NOTE_NAMES_H_
#define TESSALOOM_THEORY_NOTE_NAMES_H_

#include <string>
#include <vector>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"

namespace tessaloom {

namespace platform {
class Bundle;
}  // namespace platform

// U+266F MUSIC SHARP SIGN and U+266D MUSIC FLAT SIGN in UTF-8.
inline constexpr char kUtf8Sharp[] = "\xE2\x99\xAF";
inline constexpr char kUtf8Flat[] = "\xE2\x99\xAD";

// Tables indexed by key number 0..11.
// Solfege syllable of the letter above the key (flat spellings).
inline constexpr const char* const RomanString1[12] = {"Re", "Re", "Mi", "Mi", "Fa", "Sol",
                                                       "Sol", "La", "La", "Ti", "Ti", "Do"};
// Solfege syllable of the letter below the key (sharp spellings).
inline constexpr const char* const RomanString2[12] = {"Ti", "Do", "Do", "Re", "Re", "Mi",
                                                       "Fa", "Fa", "Sol", "Sol", "La", "La"};
// Solfege syllable of the default spelling.
inline constexpr const char* const RomanString3[12] = {"Do", "Do", "Re", "Mi", "Mi", "Fa",
                                                       "Fa", "Sol", "Sol", "La", "Ti", "Ti"};
// German sharp syllables of the letter below the key.
inline constexpr const char* const SpellEnharm1[12] = {"is", "is",   "isis", "is", "isis", "is",
                                                       "is", "isis", "is",   "isis", "is", "isis"};
// German syllable of the default spelling; " " means none.
inline constexpr const char* const SpellEnharm2[12] = {" ", "is", " ", "es", " ", " ",
                                                       "is", " ", "is", " ", "es", " "};
// Letter above the key (flat spellings), letter below (sharp spellings) and
// the default letter.
inline constexpr char kLettersAbove[] = "DDEEFGGAABBC";
inline constexpr char kLettersBelow[] = "BCCDDEFFGGAA";
inline constexpr char kLettersDefault[] = "CCDEEFFGGABB";
// English accidentals: the second flat of the flat spelling, the sign of the
// sharp spelling, and the accidental of the default spelling (blank: none).
inline constexpr char kSecondFlatsAbove[] = "b b  b b b  ";
inline constexpr char kSharpsBelow[] = "##x#x##x#x#x";
inline constexpr char kAccidentalsDefault[] = " # b  # # b ";

// The name of a key with its spelling in the conventions of the preferences;
// key 15 is "Undef", other keys outside 0..11 are clamped into 0..11.
std::string KeyNrAndEnhToName(int key, TEnh e, CChordNamePrefs const& prefs);

// The letter or syllable of the spelling without its accidental; with German
// accidentals the full name.
std::string KeyNrToNameIgnoringEnh(int key, TEnh e, CChordNamePrefs const& prefs);

// Replaces the solfege syllables Do, Re, Mi, Fa, Sol, La, Ti (in that order,
// each on the text the previous one left) by their localized strings in the
// library's bundle; a syllable without a translation stays.
std::string LocalizeSolfegeSyllables(std::string const& text);
// The same with a given bundle and languages in order of preference.
std::string LocalizeSolfegeSyllables(std::string const& text, platform::Bundle const& bundle,
                                     std::vector<std::string> const& languages);

// kUtf8Sharp or kUtf8Flat when mAsciiAccidentals is 0, else "#" or "b".
std::string SharpAsUTF8OrNot(CChordNamePrefs const& prefs);
std::string FlatAsUTF8OrNot(CChordNamePrefs const& prefs);

// In place: the UTF-8 sharp and flat signs become "#" and "b".
void ConvertUtf8SharpAndFlatToAscii(std::string& text);

// Decimal text, independent of the process locale.
std::string IntToString(int const& value);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_NOTE_NAMES_H_
