// Note numbers (long, 0..127, -1 undefined, 255 read as undefined), key
// numbers (int, 0..11, 15 undefined) and intervals (int semitones, -129
// undefined), with the arithmetic between them and the comping-range folds.
#ifndef TESSALOOM_THEORY_KEY_NUMBERS_H_
#define TESSALOOM_THEORY_KEY_NUMBERS_H_

#include <cstdint>
#include <iosfwd>

namespace tessaloom {

// The register in which chord notes are placed: 53..65, both ends included.
inline constexpr std::int32_t kCompingRangeStartNoteNr = 53;
inline constexpr std::int32_t kCompingRangeWidth = 12;
inline constexpr std::uint8_t kCompingRangeEndNoteNr = kCompingRangeStartNoteNr + kCompingRangeWidth;
inline constexpr std::int32_t kCompingRangeBelowOctNr = 4;

// Black keys are 1, 3, 6, 8, 10 as the remainder of key % 12 (sign of the
// dividend, so -1 is white).
bool IsBlackKey(int key);
bool IsWhiteKey(int key);

// n reduced into 0..11, also for negative n (-3 gives 9); any key number or
// sum of two key numbers fits.
constexpr int KeyNrReducedModulo12(long long n) {
  const int r = static_cast<int>(n % 12);
  return r < 0 ? r + 12 : r;
}

// The key as counted from a root, (keyNr - rootKeyNr) reduced into 0..11, and
// back, (rootKeyNr + relativeKeyNr) reduced; 15 when either key is 15. The
// relative key numbers of key signatures and centres.
constexpr int KeyNrRelativeToRootKeyNr(int keyNr, int rootKeyNr) {
  if (keyNr == 15 || rootKeyNr == 15) return 15;
  return KeyNrReducedModulo12(static_cast<long long>(keyNr) - rootKeyNr);
}
constexpr int KeyNrFromRelativeKeyNr(int relativeKeyNr, int rootKeyNr) {
  if (relativeKeyNr == 15 || rootKeyNr == 15) return 15;
  return KeyNrReducedModulo12(static_cast<long long>(relativeKeyNr) + rootKeyNr);
}

// The low twelve bits of a semitone mask turned into the keys they stand for
// above a root key 0..11: bit k of the result is bit (k - rootKeyNr) mod 12
// of the mask. The key masks against which chords and scales are compared.
constexpr std::uint32_t KeyMaskOfSemitonesAboveRoot(std::uint64_t semitones, int rootKeyNr) {
  const auto bits = static_cast<std::uint32_t>(semitones & 0xFFFu);
  return ((bits << rootKeyNr) | (bits >> (12 - rootKeyNr))) & 0xFFFu;
}

// b - a; -129 if either is undefined (-1 or 255), or if the difference does
// not fit an int.
int IntvlFromTo(long a, long b);
// b - a; -129 only if either is -1 (255 counts as a note), or if the
// difference does not fit an int.
int IntvlFromToTolerateNoteNrSmallUndef(long a, long b);
// kb - ka, not reduced; -129 if either is 15.
int KeyIntvlFromTo(int ka, int kb);
// kb - ka folded once into -6..5; -129 if either is 15.
int SmallestKeyIntvlBetween(int ka, int kb);
// i folded once into -6..5 (20 gives 8); -129 stays -129.
int SmallestKeyIntvl(int i);
// (kb - ka) modulo 12 in 0..11; -129 if either is 15.
int AbsKeyIntvlFromTo(int ka, int kb);
// Distance 0..6 between two keys; -129 if either is 15.
int KeyDistanceBetween(int ka, int kb);

// The note of the key at or above n (or strictly above, at or below, strictly
// below), clamped into 0..127; -1 for key 15 or an undefined n.
long NoteNrOfKeyNrLargerOrEqualTo(int key, long n);
long NoteNrOfKeyNrLargerThan(int key, long n);
long NoteNrOfKeyNrSmallerOrEqualTo(int key, long n);
long NoteNrOfKeyNrSmallerThan(int key, long n);
// As the key forms above with the key of the note ref; -1 if either is
// undefined.
long NoteNrWithSameKeyNrLargerOrEqualTo(long ref, long n);
long NoteNrWithSameKeyNrLargerThan(long ref, long n);

// n moved by whole octaves into 53..65; -1 for an undefined n.
long ToCompingRangeNoteNr(long n);
// 53 <= n <= kCompingRangeEndNoteNr.
bool IsNoteNrInCompingRange(long n);
// n moved by whole wrap intervals into 53..53 + wrap (from below onto 53..,
// from above onto ..53 + wrap). -1 for an undefined n or a wrap below 1.
long NoteNrToCompingPlusWrapIntvlRange(long n, int wrap);
// The fold of n + intvl; -1 if n is undefined or intvl or wrap is -129.
long NoteNrAddIntvlToCompingPlusWrapIntvlRange(long n, int intvl, int wrap);
// The fold of key + intvl; -1 if key is 15 or intvl or wrap is -129.
long KeyNrAddIntvlToCompingPlusWrapIntvlRange(int key, int intvl, int wrap);

// The lowest note number at which an interval is placed in a voicing.
long LowIntervalLimit(int intvl);

// In which direction a note is placed relative to a reference.
enum TKeyDirection : std::int32_t {
  TKeyDirection_Closest = 0,
  TKeyDirection_Up = 1,
  TKeyDirection_Down = 2,
};

// Closest if either is undefined (-1 or 255), Down if b < a, else Up.
TKeyDirection KeyDirectionFrom(long a, long b);
// "Closest", "Up", "Down", or the number.
std::ostream& operator<<(std::ostream& os, TKeyDirection d);

// Exported for the host; does nothing.
void AssertsActive(bool active);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_KEY_NUMBERS_H_
