// MIDI notes of an analysed chord for playback: the chord tones in the
// octave from note 48, an added bass note below them, and an octave
// correction that moves single notes towards a reference note (a note of
// the chord before), so that a chord sequence does not jump about.
//
//   std::vector<unsigned char> notes;
//   CHarmAnlsChordWithLengthToMidiNotes(c_major, notes, false);  // 48 52 55
//   AddBassNoteToMidiNotes(c_major, notes, false);               // + 60
//   TransposeChordBasedOnPreviousChords(notes, 62);
//
// With `relativeToHarmCenter` the chord stands on its distance to its
// centre (the centre taken as C) instead of its root key. No note above
// 127 is ever made, and every call ends: a chord whose keys are out of range
// makes the notes that fall into 0..127 and no others.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CHORD_MIDI_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CHORD_MIDI_H_

#include <vector>

#include "tessaloom/harmony/harm_anls_chord_with_length.h"

namespace tessaloom {

// Empties `notes`, then one note per semitone of the mask above 48 + the
// root key (or root distance), ascending. An undefined root (15) starts at
// 63, an undefined distance (-1) at 47.
void CHarmAnlsChordWithLengthToMidiNotes(CHarmAnlsChordWithLength const& chord, std::vector<unsigned char>& notes,
                                         bool relativeToHarmCenter);

// Appends the bass (the root when there is none) in the octave below the
// chord, at 40 or above and on no note of the list: the octave taken from
// the first note of the root's key in `notes`. The list is not sorted
// again. Nothing is appended when the only free place lies above 127.
void AddBassNoteToMidiNotes(CHarmAnlsChordWithLength const& chord, std::vector<unsigned char>& notes,
                            bool relativeToHarmCenter);

// Sorts the notes and moves single notes by octaves towards `referenceNote`:
// a chord reaching above it has its highest note lowered while that brings it
// closer (never below 52, never onto a note of the chord); a chord below it
// has its lowest note raised while that is closer (never above 127, never
// onto a note of the chord). Lists of fewer than two notes stay as they are.
void TransposeChordBasedOnPreviousChords(std::vector<unsigned char>& notes, int referenceNote);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CHORD_MIDI_H_
