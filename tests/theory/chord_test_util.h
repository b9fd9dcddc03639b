// Small readers of a chord's contents for the chord tests.
#ifndef TESSALOOM_TESTS_THEORY_CHORD_TEST_UTIL_H_
#define TESSALOOM_TESTS_THEORY_CHORD_TEST_UTIL_H_

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom::chord_test {

// The note numbers in ascending order.
inline std::vector<long> Nrs(CChordHeavy const& chord) {
  std::vector<long> nrs;
  for (CNote const& note : chord.Notes()) nrs.push_back(note.mNoteNr);
  return nrs;
}

// The cached intervals in ascending order.
inline std::vector<int> Intvls(CChordHeavy const& chord) {
  return std::vector<int>(chord.IntvlSet().begin(), chord.IntvlSet().end());
}

inline std::vector<int> Ints(CMySet<int> const& set) { return std::vector<int>(set.begin(), set.end()); }

inline CMySet<unsigned char> NoteNrSet(std::initializer_list<int> nrs) {
  CMySet<unsigned char> set;
  for (int n : nrs) set.insert(static_cast<unsigned char>(n));
  return set;
}

// A chord of the note numbers, root not specified.
inline CChordHeavy ChordOfNoteNrs(std::initializer_list<int> nrs) {
  CChordHeavy chord;
  chord.SetFromNoteNrSet(NoteNrSet(nrs));
  return chord;
}

// A chord of the intervals above the root, spelled from the root, wrap
// interval 24; the root is its own bass.
inline CChordHeavy Chord(CKeyEnh root, CIntvlSet const& intervals) {
  return CChordHeavy(root, intervals, CKeyEnh_Undef, CChordHeavy::DefaultWrapIntvl);
}

// The scale's intervals above its root in ascending order.
inline std::vector<int> Offsets(CScaleHeavy const& scale) {
  const CIntvlSet set = scale.ToIntvlSet();
  return std::vector<int>(set.begin(), set.end());
}

// A note with exactly these fields, the spelling unchecked.
inline CNote RawNote(long nr, TEnh enh) {
  CNote note;
  note.mNoteNr = nr;
  note.SetEnhAndDontMakeSenseful(enh);
  return note;
}

// The key names of the notes in ASCII, "C E G": spellings made visible.
inline std::string SpelledKeys(CChordHeavy const& chord) {
  std::string text;
  for (CNote const& note : chord.Notes()) {
    if (!text.empty()) text += ' ';
    text += KeyNrAndEnhToName(note.KeyNr(), note.mEnh, ChordNamePrefsNonUTF8);
  }
  return text;
}

}  // namespace tessaloom::chord_test

#endif  // TESSALOOM_TESTS_THEORY_CHORD_TEST_UTIL_H_
