// Scales and chords: the chord on chosen degrees of a scale, whether a
// chord's keys lie in a scale, and the scale built for a chord, on which its
// spelling and its accidentals rest.
#include <cstdint>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

namespace {

constexpr std::uint32_t KeyBit(long long key) { return 1u << KeyNrReducedModulo12(key); }

}  // namespace

CChordHeavy CScaleHeavy::ChordFromScaleStepSet(std::set<int> const& steps) const {
  if (HasUndefRoot()) return CChordHeavy_Undef;
  CChordHeavy chord(CChordHeavy::DefaultWrapIntvl);
  const CNote start(ToCompingRangeNoteNr(mRootNote.mNoteNr), mRootNote.mEnh);
  bool first = true;
  for (int step : steps) {
    const CNote note = MoveInScale(start, step);
    if (first) chord.SetRootNoteInCompingRange(note);
    first = false;
    chord.AddNote(note);
  }
  return chord;
}

CChordHeavy CScaleHeavy::ChordTriadForScale() const { return ChordFromScaleStepSet({0, 2, 4}); }

bool CScaleHeavy::ChordIsDiatonicInScaleDisregardingEnh(CChordHeavy const& chord) const {
  if (HasUndefRoot() || mScaleType == st_Undef || DegreesPerOctave() < 1) return false;
  const std::uint32_t degreeKeys = ScaleKeyMask();
  const auto isDegreeKey = [degreeKeys](int key) { return key >= 0 && key <= 11 && ((degreeKeys >> key) & 1u); };
  if (!isDegreeKey(chord.RootKeyEnh().mKeyNr)) return false;
  if (!isDegreeKey(chord.BassKeyEnh().mKeyNr)) return false;
  for (int key : chord.KeyNrSet()) {
    if (!isDegreeKey(key)) return false;
  }
  return true;
}

bool CScaleHeavy::ChordBasicChordAndBassNoteIsDiatonicInScaleDisregardingEnh(CChordHeavy const& chord) const {
  const CMySet<int> keys = chord.KeyNrSetOfBasicChordAndBassNote();
  if (keys.empty()) return true;
  if (HasUndefRoot() || mScaleType == st_Undef || DegreesPerOctave() < 1) return false;
  const std::uint32_t degreeKeys = ScaleKeyMask();
  for (int key : keys) {
    if (key < 0 || key > 11 || !((degreeKeys >> key) & 1u)) return false;
  }
  return true;
}

void CScaleHeavy::_AddMissingDegreeKeyFromScale(int preferred, int alternative, int r, std::uint32_t refKeys,
                                                std::uint32_t& chordKeys) {
  if (r == 15) return;
  const std::uint32_t p = KeyBit(static_cast<long long>(r) + preferred);
  const std::uint32_t a = KeyBit(static_cast<long long>(r) + alternative);
  if ((chordKeys & (p | a)) != 0 || refKeys == 0) return;
  if (refKeys & p) {
    chordKeys |= p;
  } else if (refKeys & a) {
    chordKeys |= a;
  }
}

CScaleHeavy CScaleHeavy::ConstructScaleForChord(CChordHeavy const& chord) const {
  if (chord.IsUndef()) return CScaleHeavy_Undef;
  const int r = chord.RootKeyEnh().mKeyNr;
  const TBasicChord kind = chord.BasicChord();

  // The chord's keys, as bits of the keys 0..11; the root's key always (the
  // chord's semitones hold interval 0).
  std::uint32_t chordKeys = KeyMaskOfSemitonesAboveRoot(chord.Semitones().Word(), r);

  // Without a reference of its own: the degrees of the major or natural
  // minor scale on the chord's root, read from the table as such a scale
  // holds them.
  std::uint32_t refKeys = 0;
  if (!HasUndefRoot() && mScaleType != st_Undef) {
    refKeys = ScaleKeyMask();
  } else {
    const TScaleData& row = mScaleData[ScaleIndexFromType((kind == bc_min || kind == bc_dim) ? st_min : st_maj)];
    for (int d = 0; d < row.degreesPerOctave && d < 12; ++d) refKeys |= KeyBit(r + row.degreeToRootOffsetIntvl[d]);
  }

  _AddMissingDegreeKeyFromScale(3, 4, r, refKeys, chordKeys);
  if (kind == bc_aug) {
    chordKeys |= KeyBit(r + 8) | KeyBit(r + 9);
  } else {
    _AddMissingDegreeKeyFromScale(7, 6, r, refKeys, chordKeys);
  }
  _AddMissingDegreeKeyFromScale(2, 1, r, refKeys, chordKeys);
  _AddMissingDegreeKeyFromScale(5, 6, r, refKeys, chordKeys);
  // Again for chords whose tritone took the place of the fourth.
  _AddMissingDegreeKeyFromScale(5, 7, r, refKeys, chordKeys);
  _AddMissingDegreeKeyFromScale(9, 8, r, refKeys, chordKeys);
  _AddMissingDegreeKeyFromScale(10, 11, r, refKeys, chordKeys);

  // The keys as semitones above the root: the same scale as from the key set.
  CSemitones semitones(chordKeys);
  semitones.RotateRootToIx(static_cast<unsigned long>(r));
  // A copy of the constant undefined scale costs less than building one.
  CScaleHeavy scale = CScaleHeavy_Undef;
  scale.SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData({r, chord.RootNote().mEnh}, semitones);
  return scale;
}

}  // namespace tessaloom
