/*
 * Turns one chord into MIDI notes in three separate steps that share only the caller's vector. The
 * chord tones come first, because that call empties the list; the bass step then reads the root's
 * octave from them and avoids their notes. The octave correction sorts the list, which also puts
 * an appended bass in its place.
 */
#include "tessaloom/harmony/harm_anls_chord_midi.h"

#include <algorithm>
#include <cstdint>

namespace tessaloom {

namespace {

constexpr std::int64_t kHighestNote = 127;

bool Contains(std::vector<unsigned char> const& notes, std::int64_t note) {
  // The range test comes before the cast, since 256 would otherwise wrap to 0 and match a wrong
  // note.
  return note >= 0 && note <= 255 && std::find(notes.begin(), notes.end(), static_cast<unsigned char>(note)) != notes.end();
}

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

void CHarmAnlsChordWithLengthToMidiNotes(CHarmAnlsChordWithLength const& chord, std::vector<unsigned char>& notes,
                                         bool relativeToHarmCenter) {
  notes.clear();
  const std::int64_t base =
      48 + static_cast<std::int64_t>(relativeToHarmCenter ? chord.mRootDistToHarmCenter : chord.mRootKeyEnh.mKeyNr);
  for (int i = 0; i < 12; ++i) {
    const std::int64_t note = base + i;
    if (chord.mSemitones.HasIntvl(i) && note >= 0 && note <= kHighestNote) {
      notes.push_back(static_cast<unsigned char>(note));
    }
  }
  // Built in ascending order already.
}

void AddBassNoteToMidiNotes(CHarmAnlsChordWithLength const& chord, std::vector<unsigned char>& notes,
                            bool relativeToHarmCenter) {
  const std::int64_t root = relativeToHarmCenter ? chord.mRootDistToHarmCenter : chord.mRootKeyEnh.mKeyNr;
  std::int64_t bass = relativeToHarmCenter ? chord.mBassDistToHarmCenter : chord.mBassKeyEnh.mKeyNr;
  if (bass == 15 || bass == -1) bass = root;

  // Stays at -48 when no note has the root's key, as with root 15, which no remainder of 12
  // equals.
  std::int64_t offset = -48;
  for (unsigned char note : notes) {
    if (note % 12 == root) {
      offset = 12 * (note / 12) - 48;
      break;
    }
  }
  // A G chord on 55 has offset 0 and gets the bass 7 + 36 = 43. For C on 48 the sum is 36, raised
  // to 48, which is taken, so the bass becomes 60.
  std::int64_t candidate = bass + offset + 36;
  // Up by whole octaves to 40 or above (in one step, whatever the keys).
  if (candidate < 40) candidate += 12 * ((40 - candidate + 11) / 12);
  while (candidate <= kHighestNote && Contains(notes, candidate)) candidate += 12;
  if (candidate <= kHighestNote) notes.push_back(static_cast<unsigned char>(candidate));
}

void TransposeChordBasedOnPreviousChords(std::vector<unsigned char>& notes, int referenceNote) {
  if (notes.size() < 2) return;
  std::sort(notes.begin(), notes.end());
  const std::int64_t ref = referenceNote;
  std::int64_t d = static_cast<std::int64_t>(notes.back()) - ref;
  if (d > 0) {
    // Each step lowers the highest note by an octave, not below 40: it ends.
    while (d > 0) {
      const std::int64_t highest = notes.back();
      const std::int64_t second = notes[notes.size() - 2];
      // With 55 59 62 and reference 52, the list becomes 50 55 59, then 47 50 55, then 43 47 50,
      // where d is -2 and the loop ends.
      if (!(d > Distance(second, ref) && highest >= 52 && !Contains(notes, highest - 12))) break;
      notes.back() = static_cast<unsigned char>(highest - 12);
      std::sort(notes.begin(), notes.end());
      d = static_cast<std::int64_t>(notes.back()) - ref;
    }
  } else if (d < 0) {
    // Each step raises the lowest note by an octave, never above 127: it ends.
    for (;;) {
      const std::int64_t lowest = notes.front();
      const std::int64_t highest = notes.back();
      if (lowest + 12 > kHighestNote) break;
      // With 48 52 55 and reference 62, 48 moves to 60; then 52 stays, since 64 is no nearer than
      // 60.
      if (!(Distance(lowest + 12, ref) < Distance(highest, ref) && !Contains(notes, lowest + 12))) break;
      notes.front() = static_cast<unsigned char>(lowest + 12);
      std::sort(notes.begin(), notes.end());
    }
  }
}

}  // namespace tessaloom
