/*
 * Handles zero-terminated rows of string pitches and converts MIDI pitches to names and back.
 * GChNumberOfStringsInShortTuning finds where the strings end, and comparison, validation and
 * export rely on it to leave out the bytes behind. Naming and parsing use the same octave
 * numbering, so a name made from a pitch 0..127 parses back to that pitch.
 */
#include "tessaloom/chordgrid/gch_short_tuning.h"

#include "tessaloom/theory/note.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

void GChClearShortTuning(GChShortTuning& tuning) { tuning.fill(0); }

void GChCopyShortTuning(const GChShortTuning& source, GChShortTuning& destination) {
  destination = source;
}

void GChSetDefaultGuitarShortTuning(GChShortTuning& tuning) { tuning = kGChDefaultGuitarShortTuning; }

int GChNumberOfStringsInShortTuning(const GChShortTuning& tuning) {
  for (int i = 0; i < kGChMaxStrings; ++i) {
    if (tuning[i] == 0) return i;
  }
  return kGChMaxStrings;
}

int GChPitchForStringIndexInShortTuning(int stringIndex, const GChShortTuning& tuning) {
  // Only the array bounds are checked: an index past the last string but below 16 gives the stored
  // byte.
  if (stringIndex < 0 || stringIndex >= kGChMaxStrings) return -1;
  return tuning[stringIndex];
}

bool GChIsEqualShortTuning(const GChShortTuning& a, const GChShortTuning& b) {
  const int n = GChNumberOfStringsInShortTuning(a);
  if (n != GChNumberOfStringsInShortTuning(b)) return false;
  if (n == 0) return true;
  const int d = int{a[0]} - int{b[0]};
  // A negative multiple of 12 also leaves remainder 0, so the order of the arguments does not
  // matter. 52 57 62 against 40 45 50 gives d = 12 and matches; with 51 as the last pitch the loop
  // fails, since 62 - 12 is 50.
  if (d % 12 != 0) return false;
  for (int i = 1; i < n; ++i) {
    if (int{a[i]} - d != int{b[i]}) return false;
  }
  return true;
}

bool GChIsValidShortTuning(const GChShortTuning& tuning) {
  const int n = GChNumberOfStringsInShortTuning(tuning);
  if (n < 3) return false;
  for (int i = 0; i < n; ++i) {
    // No byte before the end can be 0, so the upper bound is the only one left to test.
    if (tuning[i] > 127) return false;
  }
  return true;
}

void GChPitchArrayToShortTuning(std::span<const long> pitches, GChShortTuning& tuning) {
  tuning.fill(0);
  const std::size_t n = pitches.size() < tuning.size() ? pitches.size() : tuning.size();
  // The cast keeps the low byte: 300 becomes 44, and 256 becomes 0 and so ends the strings there.
  for (std::size_t i = 0; i < n; ++i) tuning[i] = static_cast<std::uint8_t>(pitches[i]);
}

std::vector<std::uint8_t> GChPitchArrayFromShortTuning(const GChShortTuning& tuning) {
  const int n = GChNumberOfStringsInShortTuning(tuning);
  return std::vector<std::uint8_t>(tuning.begin(), tuning.begin() + n);
}

std::int64_t GChStandardGuitarOpenStringPitch(std::uint64_t stringIndex) {
  return stringIndex < 6 ? GChStandardGuitarOpenStringPitches[stringIndex] : 0;
}

std::string GChMidiPitchDefaultName(std::int64_t pitch) {
  const std::int64_t q = pitch / 12;
  // For 70, q is 5 and r is 10, which gives "Bb" and octave 3.
  const std::int64_t r = pitch - 12 * q;
  std::string name = (r >= 0 && r < 12) ? GChNoteNames[r] : "";
  return name + std::to_string(q - 2);
}

std::string GChOctPitchDefaultName(std::uint64_t pitchClass) {
  return pitchClass < 12 ? GChNoteNames[pitchClass] : "";
}

std::string GChEnhPitchName(std::uint64_t index) {
  if (index >= 17) return {};
  const CNote note(GChEnhPitchList[index], 3);
  if (note.IsUndef()) return "Undefined";
  return KeyNrAndEnhToName(note.KeyNr(), note.Enh(), CurrentChordNamePrefs);
}

int GChMidiPitchForPitchString(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size()) return -1;
  int pitchClass = 0;
  switch (text[i]) {
    case 'A': case 'a': pitchClass = 9; break;
    case 'B': case 'b': pitchClass = 11; break;
    case 'C': case 'c': pitchClass = 0; break;
    case 'D': case 'd': pitchClass = 2; break;
    case 'E': case 'e': pitchClass = 4; break;
    case 'F': case 'f': pitchClass = 5; break;
    case 'G': case 'g': pitchClass = 7; break;
    default: return -1;
  }
  if (++i >= text.size()) return -1;
  // Position tells the flat from the note: in "bb3" the first b is the letter and the second
  // lowers it, giving 70.
  if (text[i] == 'b' || text[i] == '#') {
    pitchClass += text[i] == 'b' ? -1 : 1;  // -1 and 12 wrap into the next octave
    if (++i >= text.size()) return -1;
  }
  // The pitch of the octave's C: 0 for -2, 12 for -1, and 24 + 12d for a digit d, so octave 3
  // starts at 60.
  int base = 0;
  if (text[i] == '-') {
    if (i + 1 >= text.size()) return -1;
    if (text[i + 1] == '1') {
      base = 12;
    } else if (text[i + 1] == '2') {
      base = 0;
    } else {
      return -1;
    }
  } else if (text[i] >= '0' && text[i] <= '9') {
    base = 24 + 12 * (text[i] - '0');
  } else {
    return -1;
  }
  const int pitch = base + pitchClass;
  // Well-formed names can still fall outside the range: Cb-2 comes to -1 and G#8 to 128, and both
  // give -1.
  return (pitch >= 0 && pitch < 128) ? pitch : -1;
}

}  // namespace tessaloom
