// Scale degrees: membership, the keys and notes of degrees, quantization to
// the nearest scale note, and movement by degrees.
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

namespace {

constexpr int Mod12(long long n) {
  const int r = static_cast<int>(n % 12);
  return r < 0 ? r + 12 : r;
}

// Wide enough for a note number plus twelve semitones per degree of any int.
using Wide = __int128;

constexpr long SaturatedLong(Wide n) {
  if (n > std::numeric_limits<long>::max()) return std::numeric_limits<long>::max();
  if (n < std::numeric_limits<long>::min()) return std::numeric_limits<long>::min();
  return static_cast<long>(n);
}

constexpr bool IsUndefNoteNr(long long n) { return n == -1 || n == 255; }


}  // namespace

int CScaleHeavy::DegreeKeys(std::array<int, 12>& keys) const {
  if (HasUndefRoot() || mScaleType == st_Undef) return 0;
  const int root = RootKeyNr();
  TScaleData::DegreeArray offsets;
  const int n = NormalizedDegreeOffsets(mActiveScaleData, offsets);
  for (int d = 0; d < n; ++d) keys[d] = Mod12(root + offsets[d]);
  return n;
}

std::uint32_t CScaleHeavy::ScaleKeyMask() const {
  std::array<int, 12> keys;
  const int n = DegreeKeys(keys);
  std::uint32_t mask = 0;
  for (int d = 0; d < n; ++d) mask |= 1u << keys[d];
  return mask;
}

// ------------------------------------------------------------ membership

int CScaleHeavy::KeyNrToDegreeNr(int keyNr) const {
  if (keyNr == 15) return -1;
  return IntvlToDegreeNr(Mod12(static_cast<long long>(keyNr) - RootKeyNr()));
}

int CScaleHeavy::NoteToDegreeNr(CNote note) const {
  if (note.IsUndef()) return -1;
  return KeyNrToDegreeNr(Mod12(note.mNoteNr));
}

bool CScaleHeavy::HasNote(CNote note) const { return NoteToDegreeNr(note) >= 0; }

int CScaleHeavy::NoteNrToDegreeNr(long noteNr) const {
  // An undefined note has no degree, whatever its key would be.
  if (IsUndefNoteNr(noteNr)) return -1;
  return KeyNrToDegreeNr(Mod12(noteNr));
}

bool CScaleHeavy::HasNoteNr(long noteNr) const { return NoteNrToDegreeNr(noteNr) >= 0; }

bool CScaleHeavy::HasKeyNr(int keyNr) const { return KeyNrToDegreeNr(keyNr) >= 0; }

int CScaleHeavy::DegreesPerOctave() const {
  TScaleData::DegreeArray offsets;
  return NormalizedDegreeOffsets(mActiveScaleData, offsets);
}

// ------------------------------------------------------------ from degrees

int CScaleHeavy::DegreeNrToKeyNr(int d) const {
  if (d == -1 || HasUndefRoot()) return 15;
  const int root = RootKeyNr();
  if (d < -1) return root;
  TScaleData::DegreeArray offsets;
  const int n = NormalizedDegreeOffsets(mActiveScaleData, offsets);
  if (n == 0) return 15;
  return Mod12(root + offsets[d % n]);
}

CKeyEnh CScaleHeavy::DegreeNrToKeyEnh(int d) const {
  const int key = DegreeNrToKeyNr(d);
  if (key == 15) return CKeyEnh_Undef;
  return {key, mKeyEnh[key]};
}

long CScaleHeavy::DegreeNrToNoteNr(int d, int octave) const {
  if (d == -1 || HasUndefRoot()) return -1;
  const long root = RootKeyNr();
  if (d < -1) return root;
  TScaleData::DegreeArray offsets;
  const int n = NormalizedDegreeOffsets(mActiveScaleData, offsets);
  if (n == 0) return -1;
  const long oct = octave < 0 ? 0 : octave;
  return root + 12 * oct + offsets[d % n];
}

CNote CScaleHeavy::DegreeNrToNote(int d, int octave) const {
  const CNote note(DegreeNrToNoteNr(d, octave), TEnh_Undef);
  if (note.IsUndef()) return CNote_Undef;
  note.SetEnh(mKeyEnh[Mod12(note.mNoteNr)]);
  return note;
}

CNote CScaleHeavy::DegreeNrToNoteInLowestOctave(int d) const {
  const int key = DegreeNrToKeyNr(d);
  if (key == 15) return CNote_Undef;
  return CNote(key, mKeyEnh[key]);
}

// ------------------------------------------------------------ quantization

int CScaleHeavy::QuantizeToScaleDegreeNr(int keyNr, TQuantizeToScaleDirection direction,
                                         int& octaveShift) const {
  octaveShift = 0;
  if (keyNr == 15) return -1;
  std::array<int, 12> keys;
  const int n = DegreeKeys(keys);
  if (n == 0) return -1;
  for (int d = 0; d < n; ++d) {
    if (keys[d] == keyNr) return d;
  }
  // The nearest scale keys below and above, in this octave and the two
  // beside it; 64-bit, so that any int key compares without overflow.
  const long long target = keyNr;
  long long lower = -1000, upper = 1000;
  int lowerDegree = -1, upperDegree = -1, lowerShift = 0, upperShift = 0;
  for (int d = 0; d < n; ++d) {
    static constexpr int kShifts[3] = {0, -1, +1};
    for (int shift : kShifts) {
      const long long position = keys[d] + 12LL * shift;
      if (position < target && position > lower) {
        lower = position;
        lowerDegree = d;
        lowerShift = shift;
      }
      if (position > target && position < upper) {
        upper = position;
        upperDegree = d;
        upperShift = shift;
      }
    }
  }
  const long long lowerDistance = target - lower;
  const long long upperDistance = upper - target;
  const bool takeUpper = upperDegree >= 0 &&
                         (lowerDegree < 0 || upperDistance < lowerDistance ||
                          (upperDistance == lowerDistance && direction == QuantizeToScaleUp));
  octaveShift = takeUpper ? upperShift : lowerShift;
  return takeUpper ? upperDegree : lowerDegree;
}

CKeyEnh CScaleHeavy::QuantizeToScaleKeyEnh(CKeyEnh key, TQuantizeToScaleDirection direction) const {
  int ignored = 0;
  const int d = QuantizeToScaleDegreeNr(key.mKeyNr, direction, ignored);
  if (d < 0) return CKeyEnh_Undef;
  return DegreeNrToKeyEnh(d);
}

CNote CScaleHeavy::NoteQuantizeToScaleNote(CNote note, TQuantizeToScaleDirection direction) const {
  if (note.IsUndef()) return CNote_Undef;
  int shift = 0;
  const int d = QuantizeToScaleDegreeNr(Mod12(note.mNoteNr), direction, shift);
  const CNote base = DegreeNrToNoteInLowestOctave(d);
  if (base.IsUndef()) return CNote_Undef;
  // Integer division toward zero, as the octave of a note 0..127 is.
  const Wide noteNr = Wide{base.mNoteNr} + 12 * (Wide{note.mNoteNr / 12} + shift);
  if (noteNr == -1 || noteNr == 255) return CNote_Undef;
  const long clamped = noteNr < 0 ? 0 : (noteNr > 127 ? 127 : static_cast<long>(noteNr));
  return CNote(clamped, base.mEnh);
}

// ------------------------------------------------------------ movement

long CScaleHeavy::MoveInScale(long noteNr, int steps, bool keepInNoteRange) const {
  if (IsUndefNoteNr(noteNr)) return -1;
  const std::uint32_t mask = ScaleKeyMask();
  // One degree per scale key: the definition as the degree accessors read it.
  const int degrees = std::popcount(mask);
  if (degrees == 0) return noteNr;

  // The note moves by semitones below; its key follows along.
  Wide note = noteNr;
  int key = Mod12(noteNr);
  const auto inScale = [mask](int k) { return ((mask >> k) & 1u) != 0; };
  // Onto the scale against the direction of movement: at most eleven keys.
  if (steps != 0) {
    const int against = steps > 0 ? -1 : 1;
    while (!inScale(key)) {
      note += against;
      key = against > 0 ? (key == 11 ? 0 : key + 1) : (key == 0 ? 11 : key - 1);
    }
  }
  const int q = steps / degrees;
  int rest = steps - q * degrees;
  note += Wide{12} * q;
  // The remaining degrees, fewer than one octave's worth: at most twelve
  // keys each.
  const int step = rest > 0 ? 1 : -1;
  for (; rest != 0; rest -= step) {
    do {
      note += step;
      key = step > 0 ? (key == 11 ? 0 : key + 1) : (key == 0 ? 11 : key - 1);
    } while (!inScale(key));
  }
  if (!keepInNoteRange) return SaturatedLong(note);
  // Whole octaves into 0..127, keeping the key.
  if (note < 0) note = key;  // the smallest note of its key
  if (note > 127) note = key + 12 * ((127 - key) / 12);  // the largest note of its key
  return static_cast<long>(note);
}

CNote CScaleHeavy::MoveInScale(CNote note, int steps) const {
  if (HasUndefRoot() || mScaleType == st_Undef) return note;
  const long moved = MoveInScale(note.mNoteNr, steps, true);
  const CNote result(moved, TEnh_Undef);
  if (result.IsUndef()) return CNote_Undef;
  result.SetEnh(mKeyEnh[Mod12(result.mNoteNr)]);
  return result;
}

// ------------------------------------------------------------ conversions

CIntvlSet CScaleHeavy::ToIntvlSet() const {
  CIntvlSet set;
  const CSemitones semitones = ToSemitones();
  for (int i = 0; i < 12; ++i) {
    if (semitones.HasIntvl(i)) set.insert(i);
  }
  return set;
}

CSemitones CScaleHeavy::ToSemitones() const {
  const std::uint32_t keys = ScaleKeyMask();
  if (keys == 0) return CSemitones_Undef;
  // The keys as semitones above the root.
  CSemitones semitones(keys);
  semitones.RotateRootToIx(static_cast<unsigned long>(RootKeyNr()));
  return semitones;
}

CMySet<int> CScaleHeavy::ToKeyNrSet() const {
  CMySet<int> keys;
  const std::uint32_t mask = ScaleKeyMask();
  for (int k = 0; k < 12; ++k) {
    if ((mask >> k) & 1u) keys.insert(k);
  }
  return keys;
}

}  // namespace tessaloom
