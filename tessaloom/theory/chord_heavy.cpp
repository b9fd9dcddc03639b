// Full chords: construction, root and bass, notes, the interval adders and
// the interval cache.
#include "tessaloom/theory/chord_heavy.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "tessaloom/theory/key_numbers.h"

namespace tessaloom {

using chord_heavy_internal::ContainsNoteNr;
using chord_heavy_internal::IsUndefNoteNr;
using chord_heavy_internal::KeyOfNote;
using chord_heavy_internal::OctaveOfNoteNr;

// ------------------------------------------------------------ construction

CChordHeavy::CChordHeavy(int wrap) { mIntvlSet.SetWrapIntvl(wrap); }

// The bass that SetRootNote places goes when `notes` replaces the set. The root itself stays only
// if some note gives the interval 0 to it; otherwise the lowest note takes over.
CChordHeavy::CChordHeavy(CNote root, CMySet<CNote> notes, int wrap) : CChordHeavy(wrap) {
  SetRootNote(root);
  SetFromNoteSet(std::move(notes));
}

CChordHeavy::CChordHeavy(CNote root, CMySet<unsigned char> noteNrs, int wrap) : CChordHeavy(wrap) {
  SetRootNote(root);
  SetFromNoteNrSet(noteNrs);
}

namespace {

// The bass of the two constructors with a note bass: the bass when defined,
// else the root; nothing when both are undefined.
CNote BassOrRoot(CNote const& root, CNote const& bass) {
  if (!IsUndefNoteNr(bass.mNoteNr)) return bass;
  return root;
}

}  // namespace

CChordHeavy::CChordHeavy(CNote root, CSemitones const& semitones, CNote bass) : CChordHeavy(DefaultWrapIntvl) {
  SetRootNote(root);
  // Clears the notes, with the bass that SetRootNote placed, so the bass has to come after it.
  SetSemitones(semitones);
  const CNote b = BassOrRoot(root, bass);
  if (!IsUndefNoteNr(b.mNoteNr)) SetBassNoteAloneInOctave(KeyOfNote(b), -1, b.mEnh);
}

CChordHeavy::CChordHeavy(CNote root, CIntvlSet const& intervals, CNote bass) : CChordHeavy(DefaultWrapIntvl) {
  SetRootNote(root);
  const CNote b = BassOrRoot(root, bass);
  // Here the bass comes before the intervals, so an interval it already gives is not added again
  // in the comping range: over root 60, bass note 0 counts as interval 0.
  if (!IsUndefNoteNr(b.mNoteNr)) SetBassNoteAloneInOctave(KeyOfNote(b), -1, b.mEnh);
  AddIntvlSetInCompingRange(intervals);
}

CChordHeavy::CChordHeavy(CKeyEnh root, CSemitones const& semitones, CKeyEnh bass, int wrap) : CChordHeavy(wrap) {
  SetRootKeyEnh(root);
  SetSemitones(semitones);
  if (bass.mKeyNr == 15) {
    DeleteAllNotesInOctave(-1);
  } else {
    SetBassKeyEnh(bass);
  }
}

CChordHeavy::CChordHeavy(CKeyEnh root, CIntvlSet const& intervals, CKeyEnh bass, int wrap) : CChordHeavy(wrap) {
  SetRootKeyEnh(root);
  if (bass.mKeyNr == 15) bass = root;
  if (bass.mKeyNr != 15) SetBassNoteAloneInOctave(bass.mKeyNr, -1, bass.mEnh);
  AddIntvlSetAboveRootNote(intervals);
}

// ------------------------------------------------------------ root

int CChordHeavy::RootKeyNr() const { return KeyOfNote(mRootNote); }

void CChordHeavy::SetRootNote(CNote const& note) {
  mRootNote = note;
  // Set before the bass is added: AddNote would otherwise make the lowest note the root.
  mRootNoteSpecified = true;
  MarkStaleIfHasNotes();
  if (!IsUndefNoteNr(note.mNoteNr)) SetBassNoteAloneInOctave(KeyOfNote(note), -1, note.mEnh);
}

// Places no bass and leaves the flag alone, so while no root is specified the next AddNote
// replaces this root with the lowest note.
void CChordHeavy::SetRootNoteWithoutSpecify(CNote const& note) {
  mRootNote = note;
  MarkStaleIfHasNotes();
}

void CChordHeavy::SetRootKeyEnh(CKeyEnh key) {
  if (key.mKeyNr == 15) {
    // The key's spelling marks the state: undefined, no chord yield or force.
    mRootNote.mNoteNr = -1;
    mRootNote.mEnh = key.mEnh;
    return;
  }
  SetRootNote(CNote(ToCompingRangeNoteNr(key.mKeyNr), key.mEnh));
}

void CChordHeavy::SetRootKeyNr(int keyNr) {
  if (keyNr == 15) {
    SetRootNote(CNote_Undef);
    return;
  }
  // Puts keys 0..4 at 60..64 and keys 5..11 at 53..59. The sum is made in long, so a key number
  // near the top of int cannot overflow.
  const long n = static_cast<long>(keyNr) + (keyNr < 5 ? 60 : 48);
  // The note constructor clamps into 0..127 and takes -1 and 255 as
  // undefined.
  SetRootNote(CNote(n, TEnh_n));
}

void CChordHeavy::SetRootNoteInCompingRange(CNote const& note) {
  if (IsUndefNoteNr(note.mNoteNr)) {
    mRootNote = CNote_Undef;
  } else {
    const int key = KeyOfNote(note);
    mRootNote = CNote(key + (key < 5 ? 60 : 48), note.mEnh);
  }
  mRootNoteSpecified = true;
  MarkStaleIfHasNotes();
}

CKeyEnh CChordHeavy::RootKeyEnh() const { return {RootKeyNr(), mRootNote.mEnh}; }

void CChordHeavy::SetUndef() {
  mNotes.clear();
  mIntvlSet.clear();
  mRootNote = CNote_Undef;
  mRootNoteSpecified = true;
  mIntvlSetNeedsUpdate = false;
}

// The notes stay; only the root changes. The spelling TEnh_bb on an undefined root is what
// IsNoChordYield looks for, as TEnh_b is for IsNoChordForce.
void CChordHeavy::SetNoChordYield() {
  mRootNote.mNoteNr = -1;
  mRootNote.mEnh = TEnh_bb;
}

void CChordHeavy::SetNoChordForce() {
  mRootNote.mNoteNr = -1;
  mRootNote.mEnh = TEnh_b;
}

bool CChordHeavy::IsUndef() const { return IsUndefNoteNr(mRootNote.mNoteNr); }

bool CChordHeavy::IsNoChordYield() const { return RootKeyNr() == 15 && mRootNote.mEnh == TEnh_bb; }

bool CChordHeavy::IsNoChordForce() const { return RootKeyNr() == 15 && mRootNote.mEnh == TEnh_b; }

void CChordHeavy::_Init() {
  mRootNote = CNote_Undef;
  // From here the root follows the lowest note on each AddNote until a setter specifies one.
  mRootNoteSpecified = false;
  mIntvlSetNeedsUpdate = false;
  mBassNoteHasIntvlAlone = false;
}

void CChordHeavy::_InitExceptRoot() {
  mIntvlSetNeedsUpdate = false;
  mBassNoteHasIntvlAlone = false;
}

void CChordHeavy::ClearAllExceptRoot() {
  mNotes.clear();
  mIntvlSet.clear();
  mIntvlSetNeedsUpdate = false;
}

// ------------------------------------------------------------ notes

void CChordHeavy::AddNote(CNote const& note) {
  // Inserted first, so that begin() counts the new note: with no root specified, adding 64 and
  // then 60 moves the root from 64 to 60.
  mNotes.insert(note);
  if (!mRootNoteSpecified) mRootNote = *mNotes.begin();
  MarkStale();
}

void CChordHeavy::DelNote(CNote const& note) {
  mNotes.erase(note);
  MarkStale();
}

void CChordHeavy::DelNote(unsigned long index) {
  if (index >= mNotes.size()) return;
  mNotes.erase(std::next(mNotes.begin(), static_cast<std::ptrdiff_t>(index)));
  MarkStale();
}

void CChordHeavy::DeleteAllNotesInOctave(int oct) {
  const std::size_t removed =
      std::erase_if(mNotes, [oct](CNote const& note) { return OctaveOfNoteNr(note.mNoteNr) == oct; });
  if (removed != 0) MarkStale();
}

void CChordHeavy::SetBassNoteInOctave(int keyNr, int oct, TEnh enh) {
  // The undefined keys place nothing; other numbers count by their key.
  if (keyNr == 15 || keyNr == -1 || keyNr == 255) return;
  long n = chord_heavy_internal::KeyOfNoteNr(keyNr);
  // Octaves from 10 up get the base of octave 8, and those below -1 count as -1. Key 7 in octave 9
  // gives 127 and stays; key 8 gives 128 and becomes 116.
  if (oct >= 10) {
    n += 108;
  } else if (oct >= -1) {
    n += 12L * (oct + 1);
  }
  // Keys G# to B of octave 9 lie above the note range: an octave lower keeps
  // their key.
  if (n > 127) n -= 12;
  AddNote(CNote(n, enh));
}

void CChordHeavy::SetBassNoteAloneInOctave(int keyNr, int oct, TEnh enh) {
  DeleteAllNotesInOctave(oct);
  SetBassNoteInOctave(keyNr, oct, enh);
}

void CChordHeavy::SetBassKeyEnh(CKeyEnh const& bass) {
  DeleteAllNotesInOctave(-1);
  if (bass.mKeyNr != 15) SetBassNoteInOctave(bass.mKeyNr, -1, bass.mEnh);
}

void CChordHeavy::RemoveBassNote() { DeleteAllNotesInOctave(-1); }

// The reference points into mNotes and dies with the note: copy it before deleting notes.
CNote const& CChordHeavy::BassNote() const { return mNotes.empty() ? CNote_Undef : *mNotes.begin(); }

CKeyEnh CChordHeavy::BassKeyEnh() const {
  if (mNotes.empty()) return CKeyEnh_Undef;
  const CNote& bass = *mNotes.begin();
  return {KeyOfNote(bass), bass.mEnh};
}

void CChordHeavy::AddBassNoteKeepingFormer(CNote bass) {
  if (!mNotes.empty()) {
    const CNote former = *mNotes.begin();
    // Note numbers -1..11 and 255: the bass octave and the undefined note.
    const bool inBassOctave = ((former.mNoteNr + 1) & 0xFF) <= 12;
    if (!(former == CNote_Undef) && inBassOctave) {
      mNotes.erase(mNotes.begin());
      CNote moved;
      moved.mNoteNr = ToCompingRangeNoteNr(former.mNoteNr);
      moved.mEnh = former.mEnh;
      AddNote(moved);
    }
  }
  CNote added;
  added.mNoteNr = IsUndefNoteNr(bass.mNoteNr) ? 0 : KeyOfNote(bass);
  added.mEnh = bass.mEnh;
  AddNote(added);
}

void CChordHeavy::SetBassNoteDeletingFormer(CNote bass) {
  // Drops the lowest note whatever its octave. If the next one also lies in the bass octave, the
  // call below moves that one up.
  if (!mNotes.empty()) DelNote(0ul);
  AddBassNoteKeepingFormer(bass);
}

// ------------------------------------------------------------ from collections

void CChordHeavy::ApplyRootRuleOfCollectionSetters() {
  // A specified root survives only while a note gives the interval 0 to it. With wrap 24, root 60
  // and notes 64 and 67 give 4 and 7, so 64 becomes the root.
  if (mRootNoteSpecified) {
    UpdateIntvlSetAndBassNoteHasIntvlAlone();
    if (mIntvlSet.HasIntvl(0)) {
      MarkStaleIfHasNotes();
      return;
    }
  }
  mRootNote = mNotes.empty() ? CNote_Undef : *mNotes.begin();
  MarkStaleIfHasNotes();
}

void CChordHeavy::SetFromNoteSet(CMySet<CNote> notes) {
  mIntvlSet.clear();
  mNotes = std::move(notes);
  MarkStale();
  ApplyRootRuleOfCollectionSetters();
}

void CChordHeavy::SetFromNoteNrSet(CMySet<unsigned char> const& nrs) {
  mNotes.clear();
  mIntvlSet.clear();
  MarkStale();
  for (unsigned char b : nrs) {
    // A host's "no note": skipped, so that it cannot make the chord undefined.
    if (b == 255) continue;
    AddNote(CNote(b > 127 ? 127 : b, TEnh_n));
  }
  ApplyRootRuleOfCollectionSetters();
}

void CChordHeavy::SetFromKeyNrSet(CMySet<int> const& keys) {
  const CNote root = mRootNote;
  const bool specified = mRootNoteSpecified;
  mNotes.clear();
  mIntvlSet.clear();
  MarkStale();
  // Also puts the root's key in the bass octave, which gives the interval 0 and so lets a defined
  // root pass the rule at the end. An unspecified root must skip this, as the call would mark it
  // specified.
  if (specified) SetRootNote(root);
  for (int k : keys) AddNote(CNote(k, TEnh_n));
  ApplyRootRuleOfCollectionSetters();
}

// Needs the root set beforehand: the intervals are placed above it, and with an undefined root the
// chord ends up with no notes.
void CChordHeavy::SetSemitones(CSemitones const& semitones) {
  mNotes.clear();
  mIntvlSet.clear();
  mIntvlSetNeedsUpdate = false;
  mBassNoteHasIntvlAlone = false;
  AddIntvlSetAboveRootNote(semitones.IntvlSet());
}

// ------------------------------------------------------------ interval adders

void CChordHeavy::_AddNoteNrAndIntvlIfNotAlreadyContained(long noteNr, int intvl) {
  if (intvl == CIntvlSet::kUndefIntvl || IsUndefNoteNr(noteNr)) return;
  if (ContainsNoteNr(mNotes, noteNr)) return;
  // Each insert makes the cache stale, so it is brought up to date before the lookup. The interval
  // counts in its wrapped form: with wrap 24 and root 60, note 88 gives 28 % 24 = 4, and asking
  // for 4 adds no 64.
  UpdateIntvlSetIfNeeded();
  if (mIntvlSet.HasIntvl(intvl)) return;
  // Inserted directly: the root stays even when it is not specified.
  mNotes.insert(CNote(noteNr, TEnh_n));
  MarkStale();
}

void CChordHeavy::AddIntvl(int intvl) {
  // Without this an undefined root, -1, would yield real notes: -1 + 4 is 3.
  if (IsUndef()) return;
  _AddNoteNrAndIntvlIfNotAlreadyContained(mRootNote.mNoteNr + intvl, intvl);
}

// The loop may rebuild mIntvlSet after an addition, so `intervals` must not be the reference this
// chord's IntvlSet() returns. The update at the end leaves the cache current even when nothing was
// added.
void CChordHeavy::AddIntvlSetAboveRootNote(CIntvlSet const& intervals) {
  if (!IsUndef()) {
    for (int i : intervals) _AddNoteNrAndIntvlIfNotAlreadyContained(mRootNote.mNoteNr + i, i);
  }
  UpdateIntvlSetAndBassNoteHasIntvlAlone();
}

void CChordHeavy::AddIntvlSetInCompingRange(CIntvlSet const& intervals) {
  for (int i : intervals) AddIntvlInCompingPlusWrapIntvlRange(i);
  UpdateIntvlSetAndBassNoteHasIntvlAlone();
}

void CChordHeavy::AddIntvlInCompingPlusWrapIntvlRange(int intvl) {
  UpdateIntvlSetIfNeeded();
  const long n = IsUndef() ? -1 : NoteNrAddIntvlToCompingPlusWrapIntvlRange(mRootNote.mNoteNr, intvl,
                                                                            mIntvlSet.mWrapIntvl);
  _AddNoteNrAndIntvlIfNotAlreadyContained(n, intvl);
}

void CChordHeavy::AddIntvlInCompingRange(int intvl) {
  if (IsUndef()) return;
  _AddNoteNrAndIntvlIfNotAlreadyContained(ToCompingRangeNoteNr(static_cast<long>(RootKeyNr()) + intvl), intvl);
}

// ------------------------------------------------------------ cache

namespace {

template <class Int>
int CachedIntvlIn(Int i, int wrap) {
  // Adds the fewest octaves that bring a negative difference to 0..11: -5 gets 12 and becomes 7,
  // -13 gets 24 and becomes 11. From 0 up only the wrap folds it, and a wrap of 0 keeps it whole.
  if (i < 0) i += (-i + 11) / 12 * 12;
  if (wrap != 0) i %= wrap;
  return static_cast<int>(i);
}

}  // namespace

int chord_heavy_internal::CachedIntvl(long note, long root, int wrap) {
  constexpr long kSmall = 1L << 40;
  if (note > -kSmall && note < kSmall && root > -kSmall && root < kSmall) {
    return CachedIntvlIn<long long>(static_cast<long long>(note) - root, wrap);
  }
  // A root or note number written through RootNote() or a note's fields may
  // be any long: 128 bits hold every difference.
  return CachedIntvlIn<__int128>(static_cast<__int128>(note) - root, wrap);
}

void CChordHeavy::UpdateIntvlSetAndBassNoteHasIntvlAlone() const {
  mIntvlSet.clear();
  mBassNoteHasIntvlAlone = true;
  // An undefined root counts as -1 whichever mark it carries, so note 60 is then 61 before the
  // wrap.
  const long root = IsUndef() ? -1 : mRootNote.mNoteNr;
  const int wrap = mIntvlSet.mWrapIntvl;
  const int bassKeyIntvl = mNotes.empty() ? CIntvlSet::kUndefIntvl
                                          : AbsKeyIntvlFromTo(RootKeyNr(), KeyOfNote(*mNotes.begin()));
  bool first = true;
  for (CNote const& note : mNotes) {
    const int intvl = chord_heavy_internal::CachedIntvl(note.mNoteNr, root, wrap);
    mIntvlSet.insert(intvl);
    // The bass itself is skipped, and the others are compared in wrapped form, not by key. With
    // wrap 24, root 60 and bass 4, note 64 gives 4 and clears the flag; note 76 gives 16 and does
    // not.
    if (!first && intvl == bassKeyIntvl) mBassNoteHasIntvlAlone = false;
    first = false;
  }
  mIntvlSetNeedsUpdate = false;
}

CIntvlSet const& CChordHeavy::IntvlSet() const {
  UpdateIntvlSetIfNeeded();
  return mIntvlSet;
}

bool CChordHeavy::BassNoteHasIntvlAlone() const {
  UpdateIntvlSetIfNeeded();
  return mBassNoteHasIntvlAlone;
}

// ------------------------------------------------------------ constants

namespace chord_heavy_internal {

bool ContainsNoteNr(CMySet<CNote> const& notes, long n) {
  // The lowest note of that number has the smallest spelling.
  CNote probe;
  // Written to the field because the constructor would clamp: 200 would turn into 127 and find the
  // wrong note.
  probe.mNoteNr = n;
  probe.mEnh = static_cast<TEnh>(INT8_MIN);
  const auto it = notes.lower_bound(probe);
  return it != notes.end() && it->mNoteNr == n;
}

SoundingKeys SoundingKeysOf(CChordHeavy const& chord) {
  SoundingKeys sounding;
  sounding.rootKey = chord.RootKeyEnh().mKeyNr;
  CMySet<CNote> const& notes = chord.Notes();
  if (notes.empty()) return sounding;
  sounding.bassKey = KeyOfNote(*notes.begin());
  for (CNote const& note : notes) {
    const int key = KeyOfNote(note);
    if (key != 15) sounding.keys |= 1u << key;
  }
  return sounding;
}

std::uint32_t AnyOctaveBits(CIntvlSet const& intervals) {
  std::uint32_t bits = 0;
  for (int v : intervals) {
    // Folds to one octave, so 16 under wrap 24 sets bit 4; with wrap 0 no bit is set.
    if (v >= 0 && v < intervals.mWrapIntvl) bits |= 1u << (v % 12);
  }
  return bits;
}

const ChordHeavyGlobals& InitChordHeavyGlobals() {
  // Built at the first call, once even when threads race for it. TEnh_bb and TEnh_b make the
  // second and third the states that IsNoChordYield and IsNoChordForce recognise.
  static const ChordHeavyGlobals globals{
      CChordHeavy(CNote_Undef, bc_none, CChordHeavy::DefaultWrapIntvl),
      CChordHeavy(CKeyEnh(15, TEnh_bb), bc_none, CKeyEnh_Undef),
      CChordHeavy(CKeyEnh(15, TEnh_b), bc_none, CKeyEnh_Undef),
  };
  return globals;
}

}  // namespace chord_heavy_internal

}  // namespace tessaloom
