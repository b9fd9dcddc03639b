// Chord queries on notes, keys and intervals, comparison, and the editing
// operations that move notes: root by interval, inversion, transposition.
#include <iterator>
#include <utility>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/key_numbers.h"

namespace tessaloom {

using chord_heavy_internal::ContainsNoteNr;
using chord_heavy_internal::IsUndefNoteNr;
using chord_heavy_internal::KeyOfNote;
using chord_heavy_internal::KeyOfNoteNr;
using chord_heavy_internal::OctaveOfNoteNr;

// ------------------------------------------------------------ notes

CNote const& CChordHeavy::Note(unsigned long i) const {
  // An index past the end, or an empty chord, gives CNote_Undef. Otherwise the reference points
  // into mNotes, so an edit such as Invert or Transpose can invalidate it; copy the note first if
  // it must outlive one.
  if (i >= mNotes.size()) return CNote_Undef;
  return *std::next(mNotes.begin(), static_cast<std::ptrdiff_t>(i));
}

CNote const& CChordHeavy::HighestNote() const { return mNotes.empty() ? CNote_Undef : *mNotes.rbegin(); }

bool CChordHeavy::HasNote(CNote const& note) const { return mNotes.contains(note); }

bool CChordHeavy::HasNoteNr(int nr) const { return ContainsNoteNr(mNotes, nr); }

int CChordHeavy::CountNotesInOctave(int oct) const {
  int count = 0;
  for (CNote const& note : mNotes) {
    if (OctaveOfNoteNr(note.mNoteNr) == oct) ++count;
  }
  return count;
}

bool CChordHeavy::IsSlashChord() const {
  if (IsUndef() || mNotes.empty()) return false;
  const CNote& bass = *mNotes.begin();
  if (IsUndefNoteNr(bass.mNoteNr)) return false;
  // Spelling counts as well as pitch: a bass on the root's key but with another mEnh still makes a
  // slash chord.
  return KeyOfNote(bass) != RootKeyNr() || bass.mEnh != mRootNote.mEnh;
}

// ------------------------------------------------------------ intervals and keys

int CChordHeavy::Intvl(unsigned long i) const { return IntvlSet().Intvl(i); }

bool CChordHeavy::HasIntvl(int i) const {
  if (i == CIntvlSet::kUndefIntvl) return false;
  return IntvlSet().HasIntvl(i);
}

bool CChordHeavy::HasKeyNr(int keyNr) const {
  return IntvlSet().HasIntvl(AbsKeyIntvlFromTo(RootKeyNr(), keyNr));
}

bool CChordHeavy::HasKeyNrsInList(const int* list, std::size_t count) const {
  // The list ends at `count` or at its first negative entry. An empty list is true even for a
  // chord without intervals, because this test comes before the one on the cache.
  if (count == 0 || list[0] < 0) return true;
  const CIntvlSet& cache = IntvlSet();
  if (cache.empty()) return false;
  for (std::size_t i = 0; i < count && list[i] >= 0; ++i) {
    if (!cache.HasIntvl(AbsKeyIntvlFromTo(RootKeyNr(), list[i] % 12))) return false;
  }
  return true;
}

// Octaves and repeats in the list collapse into one interval: 4 and 16 both stand for key 4. An
// empty list is compared as an empty set, not accepted outright as in HasKeyNrsInList.
bool CChordHeavy::HasExactTheseKeyNrsInList(const int* list, std::size_t count) const {
  CIntvlSet wanted;
  for (std::size_t i = 0; i < count && list[i] >= 0; ++i) {
    const int intvl = AbsKeyIntvlFromTo(RootKeyNr(), list[i] % 12);
    // An undefined root has no key intervals: nothing listed matches.
    if (intvl == CIntvlSet::kUndefIntvl) return false;
    wanted.insert(intvl);
  }
  return IntvlSet() == wanted;
}

CSemitones CChordHeavy::Semitones() const {
  CSemitones semitones(1);  // the root: interval 0
  semitones.AddIntvls(IntvlSet());
  return semitones;
}

CMySet<int> CChordHeavy::KeyNrSet() const {
  CMySet<int> keys;
  if (IsUndef()) return keys;
  const int root = RootKeyNr();
  // Intervals may pass the octave, so the sum is folded back to a key: root 9 with interval 14
  // gives 23, which is key 11.
  for (int i : IntvlSet()) keys.insert(KeyOfNoteNr(static_cast<long>(root) + i));
  return keys;
}

bool CChordHeavy::HasOtherStackedThirdsOptionThan(int option) const {
  return IntvlSet().HasOtherStackedThirdsOptionThan(option);
}

CNote const& CChordHeavy::IntvlIxToNote(int ix) const {
  if (ix < 0 || mNotes.empty()) return CNote_Undef;
  const int v = IntvlSet().Intvl(static_cast<unsigned long>(ix));
  if (v == CIntvlSet::kUndefIntvl) return CNote_Undef;
  const int root = RootKeyNr();
  for (CNote const& note : mNotes) {
    if (AbsKeyIntvlFromTo(root, KeyOfNote(note)) == v) return note;
  }
  // The interval exists but no note lies on it: the lowest note stands in, so CNote_Undef is not
  // the sign of a missing tone here.
  return *mNotes.begin();
}

int CChordHeavy::IntvlIxToKeyNr(int ix) const { return KeyOfNote(IntvlIxToNote(ix)); }

// ------------------------------------------------------------ comparison

bool operator==(CChordHeavy const& a, CChordHeavy const& b) {
  // The cached interval set and its wrap interval take no part in the comparison.
  return a.mRootNote == b.mRootNote && a.mNotes == b.mNotes;
}

// ------------------------------------------------------------ editing

void CChordHeavy::SetRootNoteToIntvlIx(unsigned long ix) {
  const int v = IntvlSet().Intvl(ix);
  if (v == CIntvlSet::kUndefIntvl) return;
  const int root = RootKeyNr();
  for (CNote const& note : mNotes) {
    if (AbsKeyIntvlFromTo(root, KeyOfNote(note)) == v) {
      // Copied because `note` refers into mNotes, which must not be relied on while the root
      // changes; returning at once also avoids stepping the loop afterwards.
      const CNote found = note;
      SetRootNote(found);
      return;
    }
  }
}

// Moves the lowest note to the first place for its key above the highest one: 60, 64, 67 becomes
// 64, 67, 72, and then 67, 72, 76.
void CChordHeavy::Invert() {
  if (mNotes.empty()) return;
  const CNote lowest = *mNotes.begin();
  mNotes.erase(mNotes.begin());
  const long b = IsUndefNoteNr(lowest.mNoteNr) ? 0 : KeyOfNote(lowest);
  long n = b;
  if (!mNotes.empty()) {
    const long high = mNotes.rbegin()->mNoteNr;
    const long octaveBase = high / 12 * 12;
    // If the key is above the top note's key, it fits in the same octave. Otherwise it goes one
    // octave up, which is within range below 116: a top of 115 has key 7, giving at most 120 + 7 =
    // 127. From 116 on the octave is not raised, so the note can land below the top.
    if (b > KeyOfNoteNr(high) || high >= 116) {
      n = octaveBase + b;
    } else {
      n = octaveBase + 12 + b;
    }
  }
  CNote moved;
  moved.mNoteNr = n;
  moved.mEnh = lowest.mEnh;
  // Above the note range the key goes an octave down rather than being cut
  // to 127.
  moved.AddIntvlAndClampToKey(0);
  mNotes.insert(moved);
  MarkStale();
}

void CChordHeavy::Transpose(int n) {
  CMySet<CNote> moved;
  bool first = true;
  for (CNote const& note : mNotes) {
    CNote x = note;
    // Folds into 0..127 by whole octaves; an undefined note stays.
    x.AddIntvlAndClampToKey(n);
    // Folding can lift the bass over the notes after it, so later notes leave the lowest octave:
    // 2, 6, 9 moved by -5 gives 9, then 1 and 4 raised to 13 and 16.
    if (!x.IsUndef() && x.mNoteNr < 12 && !first) x.mNoteNr += 12;
    x.MakeSensefulEnhAssumingCMajor();
    moved.insert(x);
    first = false;
  }
  mNotes = std::move(moved);
  // An undefined root keeps its spelling, which tells undefined from no
  // chord.
  if (!IsUndef()) {
    mRootNote.AddIntvlAndClampToKey(n);
    mRootNote.MakeSensefulEnhAssumingCMajor();
  }
  MarkStale();
}

void CChordHeavy::IntvlSet_SetWrapIntvl(int wrap) {
  // The wrap interval is stored in the cached set itself, so the update runs at once instead of
  // through MarkStale.
  mIntvlSet.SetWrapIntvl(wrap);
  UpdateIntvlSetAndBassNoteHasIntvlAlone();
}

}  // namespace tessaloom
