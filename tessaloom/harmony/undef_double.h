// The undefined position, length and probability of the analysis records, and
// the rule that turns a value from outside that is no finite number into it.
#ifndef TESSALOOM_HARMONY_UNDEF_DOUBLE_H_
#define TESSALOOM_HARMONY_UNDEF_DOUBLE_H_

#include <cfloat>
#include <cmath>

namespace tessaloom::harmony_internal {

inline constexpr double kUndefDouble = -DBL_MAX;

// NaN and the infinities are the undefined value; every finite value stays.
inline double FiniteOrUndef(double value) { return std::isfinite(value) ? value : kUndefDouble; }

// The order of positions in every sort by position: a non-finite position
// counts as -DBL_MAX, so the order stays strict and weak whatever the list
// holds.
inline bool PositionLess(double a, double b) { return FiniteOrUndef(a) < FiniteOrUndef(b); }

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_UNDEF_DOUBLE_H_
