// Number text that does not depend on the process locale: writers and readers
// of the library's text formats use these instead of stream or printf
// formatting, which follow the global locale.
#ifndef TESSALOOM_PLATFORM_NUMBER_TEXT_H_
#define TESSALOOM_PLATFORM_NUMBER_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

namespace tessaloom::platform {

// Decimal text of an integer: "-5", "0", "127".
std::string IntText(long long value);
std::string UnsignedText(unsigned long long value);

// Decimal text right-aligned with blanks to at least `width` characters.
std::string PaddedIntText(long long value, int width);

// Fixed-point text with `precision` decimals ("3.14"); "nan", "inf", "-inf"
// for non-finite values.
std::string FixedText(double value, int precision);

// Shortest text that reads back as the same double ("0.1", "1e-05").
std::string ShortestText(double value);

// Like printf's %.*g with `significant` digits, with '.' as decimal point.
std::string GeneralText(double value, int significant);

// Reads an integer at the start of `text` as atoi reads it: leading white
// space, an optional sign, then decimal digits. Gives no value when no digit
// follows. A value beyond the range of long long saturates.
std::optional<long long> ParseLeadingInteger(std::string_view text);

// ParseLeadingInteger, or 0 when the text holds no number.
long long LeadingIntegerOrZero(std::string_view text);

// Reads a floating-point number at the start of `text` as strtod reads it in
// the "C" locale (leading white space, sign, digits, '.', exponent). Gives no
// value when no number follows. `consumed`, when given, receives the number of
// characters read.
std::optional<double> ParseLeadingDouble(std::string_view text, std::size_t* consumed = nullptr);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_NUMBER_TEXT_H_
