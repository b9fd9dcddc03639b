// Chord types and chord names of grids: the chord-type list for the host, the
// names of grid chords and chord descriptors from the pitches they sound, a
// proposed root, and the musical accidental signs of a name.
//
//   auto c = GChChord::initWithChordRange(GChBasicChordFromFretsText(tuning, "x 0 2 2 1 0"), 0);
//   GChProposedRootNoteFromChord(c.get(), 0);         // 9
//   GChHarmonyStringFromChord(c.get(), 9, -1, 0);     // "A m"
//   GChHarmonyCommaSeparatedStringFromChord(...);     // "A, m,"
//
// A name is the chord of the sounding pitches (muted strings left out) over
// the root's pitch class, which lies below them all, so a grid name never has
// a slash bass ("0 3 2 0 1 0" is "C"); the parts are separated by blanks.
#ifndef TESSALOOM_CHORDGRID_GCH_HARMONY_H_
#define TESSALOOM_CHORDGRID_GCH_HARMONY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaloom {

class GChChord;
class GChChordDescr;
class GChTuningDescr;

// The built-in rows of the chord-type table; the index functions clamp the
// index into the list.
long GChNumberOfChordTypes();
std::string GChChordTypeNameForIndex(long index);
std::int32_t GChChordTypeIdForIndex(long index);
// "" for an id no built-in row has.
std::string GChChordTypeNameForId(int id);

// The name of the chord's sounding pitches with the root 0..11 (none for
// another root or no chord), the spelling choice and the capo. The root is
// used as given: the capo raises only the strings. The spelling choice names
// a black key's root (1 sharp, 2 flat, else as in C major); a white key keeps
// its letter. A grid that sounds no string is named by its root alone.
std::optional<std::string> GChHarmonyStringFromChord(const GChChord* chord, long root, long spelling,
                                                     long capodasterOffset);
std::optional<std::string> GChHarmonyCommaSeparatedStringFromChord(const GChChord* chord, long root,
                                                                   long spelling, long capodasterOffset);
std::optional<std::string> GChHarmonyStringFromChordDescr(const GChChordDescr* chord, const GChTuningDescr* tuning,
                                                          long root, long spelling);
std::optional<std::string> GChHarmonyCommaSeparatedStringFromChordDescr(const GChChordDescr* chord,
                                                                        const GChTuningDescr* tuning, long root,
                                                                        long spelling);

// The root proposed for the grid's sounding pitches (with the capo), 0..11,
// or -1 without a chord: the root the scoring rules of the chord model's
// root detection find. Where they find none (no string sounds) the root
// whose name is shortest, not counting the root's own name, the root that
// sounds lowest on ties, then the lower root.
int GChProposedRootNoteFromChord(const GChChord* chord, long capodasterOffset);
int GChProposedRootNoteFromChordDescr(const GChChordDescr* chord, const GChTuningDescr* tuning);

// "b" becomes the flat sign and "#" the sharp sign throughout the text.
std::string GChStringByConvertingMusicalSymbols(std::string_view text);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_HARMONY_H_
