// Basic chords: the triad kind of a chord, its key and interval sets, the
// octave-folding interval tests, and turning a chord into a given kind.
#include "tessaloom/theory/basic_chord.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/key_numbers.h"

namespace tessaloom {

using chord_heavy_internal::IsUndefNoteNr;
using chord_heavy_internal::KeyOfNote;
using chord_heavy_internal::KeyOfNoteNr;

namespace {

// One move of SetBasicChord: the intervals lo..hi go onto target.
struct IntvlMove {
  int lo, hi, target;
};

struct BasicChordRecipe {
  IntvlMove moves[3];
  int moveCount;
  int intervals[3];
  int intervalCount;
};

// Indexed by kind 1..7.
constexpr BasicChordRecipe kRecipes[8] = {
    {{}, 0, {}, 0},
    {{{3, 3, 4}, {6, 8, 7}}, 2, {0, 4, 7}, 3},
    {{{4, 4, 3}, {6, 8, 7}}, 2, {0, 3, 7}, 3},
    {{{3, 3, 4}, {6, 7, 8}}, 2, {0, 4, 8}, 3},
    {{{4, 4, 3}, {7, 8, 6}}, 2, {0, 3, 6}, 3},
    {{{3, 4, 5}, {6, 8, 7}}, 2, {0, 5, 7}, 3},
    {{{3, 5, 2}, {6, 8, 7}}, 2, {0, 2, 7}, 3},
    {{{4, 9, 7}, {1, 3, 0}, {10, 11, 12}}, 3, {0, 7}, 2},
};

bool IsKnownKind(TBasicChord kind) { return kind >= bc_maj && kind <= bc_power; }

// (to - from) reduced into 0..11, for any two note numbers.
int KeyIntvlOfNoteNrs(long from, long to) {
  const __int128 r = (static_cast<__int128>(to) - from) % 12;
  return static_cast<int>(r < 0 ? r + 12 : r);
}

}  // namespace

// ------------------------------------------------------------ kind

bool CChordHeavy::BassHasIntvlAlone(int x) const {
  UpdateIntvlSetIfNeeded();
  if (!mBassNoteHasIntvlAlone || IsUndef() || mNotes.empty()) return false;
  const CNote& bass = *mNotes.begin();
  if (IsUndefNoteNr(bass.mNoteNr)) return false;
  return AbsKeyIntvlFromTo(RootKeyNr(), KeyOfNote(bass)) == x;
}

bool CChordHeavy::HasIntvlInAnyOctave(int i) const { return IntvlSet().HasIntvlInAnyOctave(i); }

bool CChordHeavy::HasIntvlInAnyOctaveButNotInBassNoteAlone(int i) const {
  if (BassHasIntvlAlone(i)) return false;
  return HasIntvlInAnyOctave(i);
}

bool CChordHeavy::HasIntvlInAnyOctaveOrRootButNotInBassNoteAlone(int i) const {
  if (IsSlashChord()) return HasIntvlInAnyOctaveButNotInBassNoteAlone(i);
  return HasIntvlInAnyOctave(i);
}

CChordHeavy::TBasicChord CChordHeavy::BasicChord() const {
  const std::uint32_t anyOctave = chord_heavy_internal::AnyOctaveBits(IntvlSet());
  const auto H = [anyOctave](int i) { return ((anyOctave >> i) & 1u) != 0; };
  const auto N = [this, &H](int i) { return H(i) && !BassHasIntvlAlone(i); };
  // A major third in use; a major third heard only in the bass gives way to
  // a minor third above it.
  if (H(4) && !(BassHasIntvlAlone(4) && H(3))) {
    if (!H(8)) return bc_maj;
    if (N(7)) return bc_maj;
    return bc_aug;
  }
  if (H(3)) {
    if (H(6)) {
      if (N(7)) return bc_min;
      if (N(10)) return bc_min;
      return bc_dim;
    }
    if (H(7)) return bc_min;
    if (!N(8)) return bc_min;
  }
  // No third in use.
  if (!H(7)) return bc_none;
  if (H(5)) return bc_sus4;
  if (H(2)) return bc_sus2;
  if (H(0) && !H(2) && !H(3) && !H(4) && !H(5)) return bc_power;
  return bc_none;
}

CIntvlSet CChordHeavy::IntvlSetOfBasicChord() const {
  CIntvlSet intervals;
  const std::uint32_t bits = BasicChordSemitoneBits(BasicChord());
  for (int i = 0; i < 12; ++i) {
    if ((bits >> i) & 1u) intervals.insert(i);
  }
  return intervals;
}

CSemitones CChordHeavy::BasicChordSemitones() const { return CSemitones(BasicChordSemitoneBits(BasicChord())); }

CMySet<int> CChordHeavy::KeyNrSetOfBasicChord() const {
  CMySet<int> keys;
  if (IsUndef()) return keys;
  const long root = RootKeyNr();
  for (int i : IntvlSetOfBasicChord()) keys.insert(KeyOfNoteNr(root + i));
  return keys;
}

CMySet<int> CChordHeavy::KeyNrSetOfBasicChordAndBassNote() const {
  CMySet<int> keys = KeyNrSetOfBasicChord();
  keys.insert(KeyOfNote(BassNote()));
  return keys;
}

TScaleType CChordHeavy::ScaleType() const {
  const TBasicChord kind = BasicChord();
  return (kind == bc_min || kind == bc_dim) ? st_min : st_maj;
}

// ------------------------------------------------------------ making a kind

void CChordHeavy::SetBasicChord(TBasicChord kind) {
  if (kind == bc_none || IsUndef()) {
    // Only the cache forgets the third and the fifth; the notes stay.
    for (int i : {3, 4, 7}) mIntvlSet.EraseIntvlInAnyOct(i);
    return;
  }
  if (!IsKnownKind(kind)) return;
  const BasicChordRecipe& recipe = kRecipes[kind];
  for (int m = 0; m < recipe.moveCount; ++m) {
    const IntvlMove& move = recipe.moves[m];
    ChangeAllNotesWithinIntvlRange(move.lo, move.hi, move.target);
  }
  for (int k = 0; k < recipe.intervalCount; ++k) {
    const int intvl = recipe.intervals[k];
    UpdateIntvlSetIfNeeded();
    if (mIntvlSet.HasIntvl(intvl)) continue;
    _AddNoteNrAndIntvlIfNotAlreadyContained(
        NoteNrAddIntvlToCompingPlusWrapIntvlRange(mRootNote.mNoteNr, intvl, mIntvlSet.mWrapIntvl), intvl);
  }
}

void CChordHeavy::ChangeAllNotesWithinIntvlRange(int lo, int hi, int target) {
  if (mNotes.empty() || IsUndef() || lo > hi) return;
  const long root = mRootNote.mNoteNr;
  CMySet<CNote> result;
  bool anyMoved = false;
  for (CNote const& note : mNotes) {
    if (IsUndefNoteNr(note.mNoteNr)) {
      result.insert(note);
      continue;
    }
    const int v = KeyIntvlOfNoteNrs(root, note.mNoteNr);
    if (v < lo || v > hi) {
      result.insert(note);
      continue;
    }
    // Up by the difference when it is at most 5, otherwise down by its
    // complement to the octave. Leaving 0..127 the note comes back by whole
    // octaves, keeping its key; so two octaves more or less on a move below
    // the range of int change nothing.
    long long diff = static_cast<long long>(target) - v;
    if (diff > 5) diff -= 12;
    if (diff < INT_MIN) diff += 24;
    CNote moved = note;
    moved.AddIntvlAndClampToKey(static_cast<int>(diff));
    moved.SetEnh(TEnh_n);
    result.insert(moved);
    anyMoved = true;
  }
  if (!anyMoved) return;
  mNotes = std::move(result);
  // The cache is patched, not rebuilt: a third or fifth moved in a higher
  // octave stands at the target, so the interval step of SetBasicChord does
  // not add it a second time. Only the intervals the cache can hold need an
  // erase: beyond its largest there is nothing, and below its smallest only
  // the remainder modulo 12 counts.
  if (!mIntvlSet.empty()) {
    const long long smallest = *mIntvlSet.begin();
    const long long largest = std::min<long long>(*mIntvlSet.rbegin(), mIntvlSet.mWrapIntvl);
    const long long from = std::max<long long>(lo, std::min<long long>(hi, smallest - 1) - 11);
    const long long to = std::min<long long>(hi, largest);
    for (long long i = from; i <= to; ++i) mIntvlSet.EraseIntvlInAnyOct(static_cast<int>(i));
  }
  mIntvlSet.insert(target);
}

void CChordHeavy::SetRootKeyNrAndBasicChord(int keyNr, TBasicChord kind) {
  SetRootKeyNr(keyNr);
  SetBasicChord(kind);
}

// ------------------------------------------------------------ constructors

CChordHeavy::CChordHeavy(CNote root, TBasicChord kind, int wrap) : CChordHeavy(wrap) {
  SetRootNote(root);
  SetBasicChord(kind);
}

CChordHeavy::CChordHeavy(CKeyEnh root, TBasicChord kind, CKeyEnh bass) : CChordHeavy(DefaultWrapIntvl) {
  SetRootKeyEnh(root);
  SetBasicChord(kind);
  if (bass.mKeyNr == 15) bass = root;
  if (bass.mKeyNr == 15) return;
  SetBassNoteAloneInOctave(bass.mKeyNr, -1, bass.mEnh);
}

CChordHeavy::CChordHeavy(int rootKeyNr, TBasicChord kind, int bassKeyNr) : CChordHeavy(DefaultWrapIntvl) {
  SetRootNote(rootKeyNr == 15 ? CNote_Undef : CNote(ToCompingRangeNoteNr(rootKeyNr), TEnh_n));
  SetBasicChord(kind);
  if (bassKeyNr == 15) bassKeyNr = rootKeyNr;
  if (bassKeyNr == 15) return;
  SetBassNoteAloneInOctave(bassKeyNr, -1, TEnh_n);
}

}  // namespace tessaloom
