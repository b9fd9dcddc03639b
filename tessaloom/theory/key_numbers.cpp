#include "tessaloom/theory/key_numbers.h"

#include <limits>
#include <ostream>

#include "tessaloom/platform/number_text.h"

namespace tessaloom {
namespace {

// Note numbers and intervals come from callers as long and int; their sums and
// differences are formed in 128 bits so that no input can overflow.
using Wide = __int128;

constexpr int kUndefKey = 15;
constexpr int kUndefIntvl = -129;
constexpr long kUndefNoteNr = -1;
constexpr long kLowestNoteNr = 0;
constexpr long kHighestNoteNr = 127;
constexpr long kFoldBase = 53;  // lower end of the comping range
constexpr long kFoldTop = 65;   // upper end of the comping range

constexpr bool IsUndefNoteNr(long n) { return n == -1 || n == 255; }

// Remainder in 0..m-1 for m >= 1.
constexpr Wide Mod(Wide a, Wide m) {
  const Wide r = a % m;
  return r < 0 ? r + m : r;
}

// Quotient rounded up, for a >= 0 and m >= 1.
constexpr Wide CeilDiv(Wide a, Wide m) { return (a + m - 1) / m; }

// An interval that fits an int, else the undefined interval.
constexpr int IntvlOrUndef(Wide d) {
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return kUndefIntvl;
  return static_cast<int>(d);
}

constexpr long ClampNoteNr(Wide n) {
  if (n < kLowestNoteNr) return kLowestNoteNr;
  if (n > kHighestNoteNr) return kHighestNoteNr;
  return static_cast<long>(n);
}

// Moves m by whole wrap intervals: up until m >= 53, then down until
// m <= 53 + wrap. Computed in one step each, with the result the repeated
// additions would give; a wrap below 1 places nothing.
long FoldIntoCompingPlusWrap(Wide m, int wrap) {
  if (wrap < 1) return kUndefNoteNr;
  if (m < kFoldBase) m += CeilDiv(kFoldBase - m, wrap) * wrap;
  const Wide top = Wide{kFoldBase} + wrap;
  if (m > top) m -= CeilDiv(m - top, wrap) * wrap;
  return static_cast<long>(m);
}

// Key of a note number, taken into 0..11 for negative numbers too.
int KeyNrOfNoteNr(long n) { return static_cast<int>(Mod(n, 12)); }

constexpr long kLowIntervalLimits[15] = {0, 53, 53, 50, 50, 51, 51, 41, 51, 50, 51, 51, 0, 51, 53};

}  // namespace

bool IsBlackKey(int key) {
  switch (key % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
      return true;
    default:
      return false;
  }
}

bool IsWhiteKey(int key) { return !IsBlackKey(key); }

int IntvlFromTo(long a, long b) {
  if (IsUndefNoteNr(a) || IsUndefNoteNr(b)) return kUndefIntvl;
  return IntvlOrUndef(Wide{b} - a);
}

int IntvlFromToTolerateNoteNrSmallUndef(long a, long b) {
  if (a == -1 || b == -1) return kUndefIntvl;
  return IntvlOrUndef(Wide{b} - a);
}

int KeyIntvlFromTo(int ka, int kb) {
  if (ka == kUndefKey || kb == kUndefKey) return kUndefIntvl;
  return IntvlOrUndef(Wide{kb} - ka);
}

int SmallestKeyIntvlBetween(int ka, int kb) { return SmallestKeyIntvl(KeyIntvlFromTo(ka, kb)); }

int SmallestKeyIntvl(int i) {
  if (i == kUndefIntvl) return kUndefIntvl;
  if (i >= 6) return i - 12;
  if (i < -6) return i + 12;
  return i;
}

int AbsKeyIntvlFromTo(int ka, int kb) {
  if (ka == kUndefKey || kb == kUndefKey) return kUndefIntvl;
  return static_cast<int>(Mod(Wide{kb} - ka, 12));
}

int KeyDistanceBetween(int ka, int kb) {
  if (ka == kUndefKey || kb == kUndefKey) return kUndefIntvl;
  Wide d = Wide{kb} - ka;
  if (d < 0) d = -d;
  return IntvlOrUndef(d <= 6 ? d : 12 - d);
}

long NoteNrOfKeyNrLargerOrEqualTo(int key, long n) {
  if (key == kUndefKey || IsUndefNoteNr(n)) return kUndefNoteNr;
  return ClampNoteNr(n + Mod(Wide{key} - n, 12));
}

// At the top of the note range the next note of the key lies above 127; the
// result is then clamped to 127 like every other result of this family.
long NoteNrOfKeyNrLargerThan(int key, long n) {
  const long v = NoteNrOfKeyNrLargerOrEqualTo(key, n);
  if (v != kUndefNoteNr && v == n) return ClampNoteNr(Wide{n} + 12);
  return v;
}

long NoteNrOfKeyNrSmallerOrEqualTo(int key, long n) {
  if (key == kUndefKey || IsUndefNoteNr(n)) return kUndefNoteNr;
  return ClampNoteNr(n - Mod(Wide{n} - key, 12));
}

// At the bottom of the note range the next lower note of the key lies below 0;
// the result is then clamped to 0.
long NoteNrOfKeyNrSmallerThan(int key, long n) {
  const long v = NoteNrOfKeyNrSmallerOrEqualTo(key, n);
  if (v != kUndefNoteNr && v == n) return ClampNoteNr(Wide{n} - 12);
  return v;
}

long NoteNrWithSameKeyNrLargerOrEqualTo(long ref, long n) {
  if (IsUndefNoteNr(ref) || IsUndefNoteNr(n)) return kUndefNoteNr;
  return NoteNrOfKeyNrLargerOrEqualTo(KeyNrOfNoteNr(ref), n);
}

long NoteNrWithSameKeyNrLargerThan(long ref, long n) {
  if (IsUndefNoteNr(ref) || IsUndefNoteNr(n)) return kUndefNoteNr;
  return NoteNrOfKeyNrLargerThan(KeyNrOfNoteNr(ref), n);
}

long ToCompingRangeNoteNr(long n) {
  if (IsUndefNoteNr(n)) return kUndefNoteNr;
  Wide m = n;
  if (m < kFoldBase) m += CeilDiv(kFoldBase - m, 12) * 12;
  if (m > kFoldTop) m -= CeilDiv(m - kFoldTop, 12) * 12;
  return static_cast<long>(m);
}

bool IsNoteNrInCompingRange(long n) { return n >= kCompingRangeStartNoteNr && n <= kCompingRangeEndNoteNr; }

long NoteNrToCompingPlusWrapIntvlRange(long n, int wrap) {
  if (IsUndefNoteNr(n)) return kUndefNoteNr;
  return FoldIntoCompingPlusWrap(n, wrap);
}

long NoteNrAddIntvlToCompingPlusWrapIntvlRange(long n, int intvl, int wrap) {
  if (IsUndefNoteNr(n) || intvl == kUndefIntvl || wrap == kUndefIntvl) return kUndefNoteNr;
  return FoldIntoCompingPlusWrap(Wide{n} + intvl, wrap);
}

long KeyNrAddIntvlToCompingPlusWrapIntvlRange(int key, int intvl, int wrap) {
  if (key == kUndefKey || intvl == kUndefIntvl || wrap == kUndefIntvl) return kUndefNoteNr;
  return FoldIntoCompingPlusWrap(Wide{key} + intvl, wrap);
}

long LowIntervalLimit(int intvl) {
  if (intvl <= 0) return 0;
  if (intvl > 14) intvl = 3 + (intvl - 3) % 12;  // whole octaves down into 3..14
  return kLowIntervalLimits[intvl];
}

TKeyDirection KeyDirectionFrom(long a, long b) {
  if (IsUndefNoteNr(a) || IsUndefNoteNr(b)) return TKeyDirection_Closest;
  return b < a ? TKeyDirection_Down : TKeyDirection_Up;
}

std::ostream& operator<<(std::ostream& os, TKeyDirection d) {
  switch (d) {
    case TKeyDirection_Closest: return os << "Closest";
    case TKeyDirection_Up: return os << "Up";
    case TKeyDirection_Down: return os << "Down";
  }
  return os << platform::IntText(d);
}

void AssertsActive(bool) {}

}  // namespace tessaloom
