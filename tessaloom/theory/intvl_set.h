// CIntvlSet: the intervals of a chord or scale above its root, in semitones,
// each once and in ascending order, with a wrap interval (the span the
// intervals are meant to lie in; 24, two octaves, unless set otherwise).
//
// The set operations of CMySet<int> are public: chords, scales and the
// chord-type table insert, erase and iterate the intervals directly.
//
// Two ways to build a set from a list, with different rules:
//
//   CIntvlSet(0, 4, 7, 10, -1)   terminated list: reads values up to the first
//                                one outside 0..127 (-1 by convention), which
//                                ends the list and is not stored.
//   CIntvlSet{0, 4, 7, -1}       initializer list: stores every value, the -1
//                                included, duplicates merged, then applies
//                                SetWrapIntvl(24).
//
// The terminated form is a variadic template whose further arguments must be
// `int`, so a stray long, double or unsigned value is a compile error; braces
// always pick the initializer list. SetIntvls and HasIntvls read terminated
// lists by the same rule; HasExactTheseIntvls and
// HasExactlyTheseIntvlsInAnyOctave end theirs at the first negative value. A
// list without terminator simply ends with its last argument.
//
// Negative intervals are never produced by the library, but every operation
// is defined for any int: octave folding uses the truncating remainder as the
// rules below say, octave searches walk the stored intervals rather than
// counting up to the wrap interval, and no arithmetic overflows.
#ifndef TESSALOOM_THEORY_INTVL_SET_H_
#define TESSALOOM_THEORY_INTVL_SET_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>

#include "tessaloom/theory/my_set.h"

namespace tessaloom {

// One bit per listed interval of 0..31 (bit i for interval i): the form of
// the compile-time interval tables of the chord readers.
constexpr std::uint32_t IntvlBits(std::initializer_list<int> intervals) {
  std::uint32_t bits = 0;
  for (int i : intervals) bits |= std::uint32_t{1} << i;
  return bits;
}

class CSemitones;

class CIntvlSet : public CMySet<int> {
 public:
  // The library-wide undefined interval; never stored.
  static constexpr int kUndefIntvl = -129;
  static constexpr int kDefaultWrapIntvl = 24;
  // A terminated list stops growing at this many distinct intervals.
  static constexpr std::size_t kMaxListIntvls = 128;

  CIntvlSet() = default;

  // The intervals of a terminated list (see above), wrap interval 24.
  template <std::same_as<int>... Rest>
  explicit CIntvlSet(int first, Rest... rest) {
    const int list[] = {first, rest...};
    InsertTerminatedList(list, sizeof...(Rest) + 1);
  }

  // Every listed value (any int), duplicates merged, wrap interval 24.
  CIntvlSet(std::initializer_list<int> intvls);

  // Empties the set and fills it from a terminated list; the wrap interval
  // stays.
  template <std::same_as<int>... Rest>
  void SetIntvls(int first, Rest... rest) {
    const int list[] = {first, rest...};
    clear();
    InsertTerminatedList(list, sizeof...(Rest) + 1);
  }

  // Sets the wrap interval and adds, for every interval held, its truncating
  // remainder modulo `wrap`; the intervals themselves stay. A wrap of 0 adds
  // nothing.
  void SetWrapIntvl(int wrap);

  // Exact membership, no octave folding; false for -129.
  bool HasIntvl(int i) const;

  // Whether the set holds i mod 12, or that plus whole octaves, below the wrap
  // interval.
  bool HasIntvlInAnyOctave(int i) const;

  // Whether every value of a terminated list (ended by the first value outside
  // 0..127) is held; an empty list gives true.
  template <std::same_as<int>... Rest>
  bool HasIntvls(int first, Rest... rest) const {
    const int list[] = {first, rest...};
    return HasIntvlsInList(list, sizeof...(Rest) + 1);
  }

  // Whether the set consists of exactly the listed values; the list ends at
  // its first negative value, and a value listed twice never matches.
  template <std::same_as<int>... Rest>
  bool HasExactTheseIntvls(int first, Rest... rest) const {
    const int list[] = {first, rest...};
    return HasExactTheseIntvlsInList(list, sizeof...(Rest) + 1);
  }

  // Whether every listed value (up to the first negative one) is held in some
  // octave below the wrap interval and the listed values, counted once each,
  // are as many as the set's intervals.
  template <std::same_as<int>... Rest>
  bool HasExactlyTheseIntvlsInAnyOctave(int first, Rest... rest) const {
    const int list[] = {first, rest...};
    return HasExactlyTheseIntvlsInAnyOctaveInList(list, sizeof...(Rest) + 1);
  }

  // Whether some interval's pitch class (0..11) is none of 0, 3, 4, 7 and
  // differs from `option`.
  bool HasOtherStackedThirdsOptionThan(int option) const;

  // The interval at `index` in ascending order; -129 when `index` is not
  // below size().
  int Intvl(unsigned long index) const;

  // The n-th inversion (n taken modulo the size), with wrap interval 24; a set
  // of fewer than two intervals comes back as a copy.
  CIntvlSet Inversion(unsigned long n) const;

  // Erases i, i + 12, i + 24, ... up to and including the wrap interval.
  void EraseIntvlInAnyOct(int i);

  // Replaces the set by its first inversion, wrap interval included.
  void Invert();

  // Conversions with semitone masks (defined with CSemitones).
  void SetFromSemitones(const CSemitones& semitones);
  CSemitones ToSemitones() const;

  // Consistency checks of the membership tests over wrap intervals 1..126;
  // true when all hold. Writes nothing.
  static bool AutoTest();

  // Trace family: "CIntvlSet: (0, 4, 7 )".
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  void TraceForInitializerList() const {}

  // Compares the intervals only; the wrap interval takes no part.
  friend bool operator==(const CIntvlSet& a, const CIntvlSet& b) {
    return static_cast<const CMySet<int>&>(a) == static_cast<const CMySet<int>&>(b);
  }

  int mWrapIntvl = kDefaultWrapIntvl;

 private:
  void InsertTerminatedList(const int* list, std::size_t count);
  bool HasIntvlsInList(const int* list, std::size_t count) const;
  bool HasExactTheseIntvlsInList(const int* list, std::size_t count) const;
  bool HasExactlyTheseIntvlsInAnyOctaveInList(const int* list, std::size_t count) const;
};

// Writes "CIntvlSet: (", the intervals separated by ", ", then " )".
void TraceStream(std::ostream& os, const CIntvlSet& set);
std::ostream& operator<<(std::ostream& os, const CIntvlSet& set);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_INTVL_SET_H_
