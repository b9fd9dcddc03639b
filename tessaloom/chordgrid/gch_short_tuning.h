// Short tunings and the pitch names of chord grids.
//
// A short tuning is 16 bytes: byte i is the MIDI pitch of open string i,
// string 0 the lowest-sounding one. The first 0 byte ends the strings; bytes
// after it take part in nothing. Pitch names use the octave number
// pitch / 12 - 2, so 60 is "C3".
//
//   GChShortTuning t;
//   GChSetDefaultGuitarShortTuning(t);     // 52 57 62 67 71 76
//   GChNumberOfStringsInShortTuning(t);    // 6
//   GChMidiPitchDefaultName(70);           // "Bb3"
//   GChMidiPitchForPitchString("  c#3");   // 61
#ifndef TESSALOOM_CHORDGRID_GCH_SHORT_TUNING_H_
#define TESSALOOM_CHORDGRID_GCH_SHORT_TUNING_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/theory/key_enh.h"

namespace tessaloom {

using GChShortTuning = std::array<std::uint8_t, 16>;

inline constexpr int kGChMaxStrings = 16;

// Pitch-class names of the grids (note the flat at 10).
inline constexpr const char* const GChNoteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                       "F#", "G",  "G#", "A",  "Bb", "B"};

inline constexpr std::int64_t GChStandardGuitarOpenStringPitches[6] = {52, 57, 62, 67, 71, 76};

inline constexpr GChShortTuning kGChDefaultGuitarShortTuning = {52, 57, 62, 67, 71, 76};

// The seventeen spellings of GChEnhPitchName: C C# Db D D# Eb E F F# Gb G G#
// Ab A A# Bb B.
inline constexpr CKeyEnh GChEnhPitchList[17] = {
    {0, TEnh_n}, {1, TEnh_s}, {1, TEnh_b}, {2, TEnh_n},  {3, TEnh_s},  {3, TEnh_b},
    {4, TEnh_n}, {5, TEnh_n}, {6, TEnh_s}, {6, TEnh_b},  {7, TEnh_n},  {8, TEnh_s},
    {8, TEnh_b}, {9, TEnh_n}, {10, TEnh_s}, {10, TEnh_b}, {11, TEnh_n}};

void GChClearShortTuning(GChShortTuning& tuning);
void GChCopyShortTuning(const GChShortTuning& source, GChShortTuning& destination);
void GChSetDefaultGuitarShortTuning(GChShortTuning& tuning);

// The index of the first 0 byte, 16 when there is none.
int GChNumberOfStringsInShortTuning(const GChShortTuning& tuning);

// The byte at `stringIndex`; -1 for an index outside 0..15.
int GChPitchForStringIndexInShortTuning(int stringIndex, const GChShortTuning& tuning);

// Equal up to whole octaves: both have the same number of strings, and those
// strings differ by one multiple of 12 throughout. Bytes after the first 0
// do not count.
bool GChIsEqualShortTuning(const GChShortTuning& a, const GChShortTuning& b);

// At least 3 strings, each with a pitch 1..127.
bool GChIsValidShortTuning(const GChShortTuning& tuning);

// Byte i receives the low byte of pitches[i]; values after the sixteenth are
// ignored and missing ones are 0.
void GChPitchArrayToShortTuning(std::span<const long> pitches, GChShortTuning& tuning);

// The pitches of the strings before the first 0 byte.
std::vector<std::uint8_t> GChPitchArrayFromShortTuning(const GChShortTuning& tuning);

// 52, 57, 62, 67, 71 or 76 for string 0..5, 0 for any other index.
std::int64_t GChStandardGuitarOpenStringPitch(std::uint64_t stringIndex);

// Pitch-class name and octave number ("C3" for 60, "C-2" for 0). A negative
// pitch has no pitch-class name and gives the octave number alone.
std::string GChMidiPitchDefaultName(std::int64_t pitch);

// The GChNoteNames entry for 0..11, "" for any other value.
std::string GChOctPitchDefaultName(std::uint64_t pitchClass);

// The name of entry 0..16 of GChEnhPitchList with the default name
// preferences, "" for any other index.
std::string GChEnhPitchName(std::uint64_t index);

// The MIDI pitch 0..127 a name such as "C3", "c#3", "Bb-1" or "E-2" gives,
// or -1. Leading blanks are skipped; the letter may be of either case; a
// lower-case "b" or "#" may follow as accidental; the octave is -2, -1 or a
// digit 0..9, and what follows it is ignored. An accidental that wraps the
// pitch class moves the octave with it: Cb3 is 59, B#3 is 72.
int GChMidiPitchForPitchString(std::string_view text);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_SHORT_TUNING_H_
