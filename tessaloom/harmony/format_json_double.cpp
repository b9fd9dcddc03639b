/*
 * Builds the number fields of the analysis JSON as finished strings and hands them to the stream.
 * Probabilities share the position form, and both end in FormatJSONDouble, so a change of its
 * layout reaches both.
 */
#include "tessaloom/harmony/format_json_double.h"

#include <ostream>

#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/number_text.h"

namespace tessaloom {

std::string FormatJSONDouble(double const& value, int precision, int width) {
  std::string text = platform::FixedText(harmony_internal::FiniteOrUndef(value), precision);
  // The test for a positive width comes first, since a negative one would become a huge size in
  // the cast. "1.50" at width 6 gets two blanks.
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

namespace harmony_internal {

void AppendJSONPosition(std::ostream& os, double value) { os << FormatJSONDouble(value, 2, 6); }

void AppendJSONProbability(std::ostream& os, double value) {
  // NaN and the infinities have become the undefined value here, so one comparison covers them.
  if (FiniteOrUndef(value) == kUndefDouble) {
    os << "\"Undef\"";
  } else {
    AppendJSONPosition(os, value);
  }
}

void AppendJSONOpeningWithProbabilityAndPosition(std::ostream& os, double probability, double position) {
  os << "{\"Probability\":";
  AppendJSONProbability(os, probability);
  os << ", \"Position\":";
  AppendJSONPosition(os, position);
}

void AppendJSONDistance(std::ostream& os, int value) { os << platform::PaddedIntText(value, 2); }

void AppendJSONLineEnd(std::ostream& os) { os << '\n' << std::flush; }

}  // namespace harmony_internal

}  // namespace tessaloom
