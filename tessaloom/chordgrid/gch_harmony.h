// Chord types and chord names of grids: the chord-type list for the host, the
// names of grid chords and chord descriptors from the pitches they sound, a
// proposed root, and the musical accidental signs of a name.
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
// another root), the spelling choice (1 sharp, 2 flat) and the capo.
std::optional<std::string> GChHarmonyStringFromChord(const GChChord* chord, long root, long spelling,
                                                     long capodasterOffset);
std::optional<std::string> GChHarmonyCommaSeparatedStringFromChord(const GChChord* chord, long root,
                                                                   long spelling, long capodasterOffset);
std::optional<std::string> GChHarmonyStringFromChordDescr(const GChChordDescr* chord, const GChTuningDescr* tuning,
                                                          long root, long spelling);
std::optional<std::string> GChHarmonyCommaSeparatedStringFromChordDescr(const GChChordDescr* chord,
                                                                        const GChTuningDescr* tuning, long root,
                                                                        long spelling);

// The root proposed for the grid's sounding pitches, 0..11, or -1.
int GChProposedRootNoteFromChord(const GChChord* chord, long capodasterOffset);
int GChProposedRootNoteFromChordDescr(const GChChordDescr* chord, const GChTuningDescr* tuning);

// "b" becomes the flat sign and "#" the sharp sign throughout the text.
std::string GChStringByConvertingMusicalSymbols(std::string_view text);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_HARMONY_H_
