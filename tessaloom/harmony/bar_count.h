// The number of bars in a span of beats, as the chord-symbol text reader and
// the repeated-sequence search count them: sums of short chord lengths drift
// off the bar lines, so a count within 1e-9 of a whole number is that number.
//
//   BarCount(16.0, 4.0);               // 4
//   BarCount(4.000000000000002, 4.0);  // 1: forty chords of 0.1 beats
//   BarCount(6.0, 4.0);                // 1.5
#ifndef TESSALOOM_HARMONY_BAR_COUNT_H_
#define TESSALOOM_HARMONY_BAR_COUNT_H_

#include <cmath>

namespace tessaloom::harmony_internal {

inline double BarCount(double beats, double barLength) {
  const double bars = beats / barLength;
  const double nearest = std::round(bars);
  return std::fabs(bars - nearest) <= 1e-9 ? nearest : bars;
}

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_BAR_COUNT_H_
