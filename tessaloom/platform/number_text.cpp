/*
 * Turns numbers into text and back with std::to_chars and std::from_chars, so the process locale
 * has no influence and the decimal point stays a '.'. The floating-point writers send NaN and
 * infinities to NonFiniteText before formatting. The parsers skip leading white space, take the
 * number the text starts with and ignore what follows; without a number they give nullopt.
 */
#include "tessaloom/platform/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace tessaloom::platform {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string IntText(long long value) {
  // The longest value, LLONG_MIN, takes 20 characters, so the conversion cannot run out of room
  // and its error code is ignored.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, end);
}

std::string UnsignedText(unsigned long long value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, end);
}

std::string PaddedIntText(long long value, int width) {
  std::string s = IntText(value);
  // Pads on the left: 7 at width 3 gives two blanks and "7". Longer text is never cut.
  if (width > 0 && s.size() < static_cast<std::size_t>(width)) {
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  }
  return s;
}

std::string FixedText(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (precision < 0) precision = 0;
  // The largest double has 309 digits before the point; with a sign, the point and 60 decimals
  // that makes 371 characters, which fit the buffer.
  if (precision > 60) precision = 60;
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  if (ec != std::errc()) return GeneralText(value, 17);
  return std::string(buf, end);
}

std::string ShortestText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char buf[64];
  // Without a precision to_chars writes the fewest digits that read back as the same double, so
  // 0.1 gives "0.1".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, end);
}

std::string GeneralText(double value, int significant) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (significant < 1) significant = 1;
  if (significant > 40) significant = 40;
  char buf[128];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
  (void)ec;
  return std::string(buf, end);
}

std::optional<long long> ParseLeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  // Accumulate as a negative number so that LLONG_MIN fits.
  long long value = 0;
  bool saturated = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (!saturated) {
      // Tests for overflow before it happens. With `value` at -922337203685477580, digit 8 passes
      // and gives exactly LLONG_MIN; for digit 9 the bound rounds to -922337203685477579, so the
      // value saturates.
      if (value < (LLONG_MIN + digit) / 10) {
        saturated = true;
      } else {
        value = value * 10 - digit;
      }
    }
  }
  if (saturated) return negative ? LLONG_MIN : LLONG_MAX;
  if (negative) return value;
  // LLONG_MIN has no positive counterpart, so "9223372036854775808" gives LLONG_MAX instead of an
  // overflowing negation.
  return value == LLONG_MIN ? LLONG_MAX : -value;
}

long long LeadingIntegerOrZero(std::string_view text) {
  return ParseLeadingInteger(text).value_or(0);
}

std::optional<double> ParseLeadingDouble(std::string_view text, std::size_t* consumed) {
  if (consumed) *consumed = 0;
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  std::size_t start = i;
  // from_chars takes no leading '+'.
  if (i < text.size() && text[i] == '+') {
    ++i;
    start = i;
    // With the plus skipped, from_chars would accept "+-5" as -5.
    if (i < text.size() && text[i] == '-') return std::nullopt;
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (ptr == text.data() + start) return std::nullopt;
  // from_chars leaves `value` untouched here, so a result has to be chosen: "1e-999" becomes 0,
  // "-1e999" becomes minus HUGE_VAL.
  if (ec == std::errc::result_out_of_range) {
    // Keep the sign and the magnitude class, as strtod does.
    const bool negative = text[start] == '-';
    bool tiny = false;
    for (const char* p = text.data() + start; p < ptr; ++p) {
      if (*p == 'e' || *p == 'E') {
        tiny = p + 1 < ptr && p[1] == '-';
        break;
      }
    }
    value = tiny ? 0.0 : HUGE_VAL;
    if (negative) value = -value;
  }
  // Counted from the start of `text`, blanks and plus sign included: " +1.5x" gives 5.
  if (consumed) *consumed = static_cast<std::size_t>(ptr - text.data());
  return value;
}

}  // namespace tessaloom::platform
