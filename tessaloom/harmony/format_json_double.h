// The number forms of the analysis JSON: positions, probabilities and lengths
// as fixed-point text, distances as two-character integers; its line end and
// its lists.
// None of them depends on a locale, the process's or a stream's.
//
//   FormatJSONDouble(1.5, 2, 6);        // "  1.50"
//   FormatJSONDouble(1000.5, 2, 6);     // "1000.50": wider, never cut
//   FormatJSONDouble(-DBL_MAX, 2, 6);   // "-1797...0.00": 313 characters
#ifndef TESSALOOM_HARMONY_FORMAT_JSON_DOUBLE_H_
#define TESSALOOM_HARMONY_FORMAT_JSON_DOUBLE_H_

#include <cstddef>
#include <ostream>
#include <string>

namespace tessaloom {

// Fixed-point text of `value` with `precision` decimals (0..60), right-aligned
// with blanks in at least `width` characters. A non-finite value is written
// as the undefined value -DBL_MAX, so the text always reads back as a number.
std::string FormatJSONDouble(double const& value, int precision, int width);

namespace harmony_internal {

// FormatJSONDouble(value, 2, 6): the form of positions and lengths.
void AppendJSONPosition(std::ostream& os, double value);
// "Undef" in double quotes for the undefined (or a non-finite) probability,
// else the position form.
void AppendJSONProbability(std::ostream& os, double value);
// The opening of a centre's or key signature's text: {"Probability":...,
// "Position":... without a separator after it.
void AppendJSONOpeningWithProbabilityAndPosition(std::ostream& os, double probability, double position);
// A distance right-aligned in two characters (" 7", "-1", "11").
void AppendJSONDistance(std::ostream& os, int value);
// The new-line character and a flush of the stream.
void AppendJSONLineEnd(std::ostream& os);

// "[", a line end, each element's AppendJSONString with "," between elements
// and a line end after each, then "]" and a line end.
template <class List>
std::ostream& AppendJSONList(std::ostream& os, List const& list) {
  os << '[';
  AppendJSONLineEnd(os);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].AppendJSONString(os);
    if (i + 1 < list.size()) os << ',';
    AppendJSONLineEnd(os);
  }
  os << ']';
  AppendJSONLineEnd(os);
  return os;
}

}  // namespace harmony_internal

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_FORMAT_JSON_DOUBLE_H_
