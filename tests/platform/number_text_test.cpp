/*
 * Checks the conversions between numbers and text in both directions: integers and doubles to
 * text, and the number at the start of a text back to a value. The first tests compare fixed
 * inputs with literal results, including the limits of long long and double. The last one swaps
 * the process-wide locale to show that the results do not follow it.
 */
#include "tessaloom/platform/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace tessaloom::platform {
namespace {

TEST(NumberText, IntegerTexts) {
  EXPECT_EQ(IntText(-5), "-5");
  EXPECT_EQ(IntText(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(UnsignedText(ULLONG_MAX), "18446744073709551615");
  // The width is a minimum: 1 is filled with a space to two characters, while -123 is longer and
  // stays whole.
  EXPECT_EQ(PaddedIntText(1, 2), " 1");
  EXPECT_EQ(PaddedIntText(15, 2), "15");
  EXPECT_EQ(PaddedIntText(-123, 2), "-123");
}

TEST(NumberText, DoubleTexts) {
  EXPECT_EQ(FixedText(3.14159, 2), "3.14");
  EXPECT_EQ(FixedText(-0.5, 0), "-0");
  // 301 digits before the point, the point itself and two decimals make 304 characters.
  EXPECT_EQ(FixedText(1e300, 2).size(), 304u);
  EXPECT_EQ(ShortestText(0.1), "0.1");
  EXPECT_EQ(ShortestText(1e-05), "1e-05");
  EXPECT_EQ(GeneralText(84.8939, 6), "84.8939");
  EXPECT_EQ(GeneralText(-12.84591234, 6), "-12.8459");
  EXPECT_EQ(FixedText(0.0 / 0.0, 2), "nan");
}

TEST(NumberText, ParseLeadingInteger) {
  struct Case { const char* text; std::optional<long long> value; };
  // Leading whitespace is skipped and text after the digits is ignored, but a sign must stand
  // directly before a digit. Values out of range stop at the nearest limit.
  const Case cases[] = {
      {" 0", 0}, {"3", 3}, {"  -12abc", -12}, {"+7", 7}, {"\t\n42", 42},
      {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {" - 1", std::nullopt},
      {"99999999999999999999", LLONG_MAX}, {"-99999999999999999999", LLONG_MIN},
      {"-9223372036854775808", LLONG_MIN}, {"9223372036854775807", LLONG_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLeadingInteger(c.text), c.value) << c.text;
  EXPECT_EQ(LeadingIntegerOrZero("x"), 0);
}

TEST(NumberText, ParseLeadingDouble) {
  std::size_t used = 0;
  EXPECT_EQ(ParseLeadingDouble("  1e-05 rest", &used), 1e-05);
  // The count includes the skipped blanks: two spaces and the five characters of 1e-05.
  EXPECT_EQ(used, 7u);
  EXPECT_EQ(ParseLeadingDouble("+2.5"), 2.5);
  EXPECT_EQ(ParseLeadingDouble("-84.8939"), -84.8939);
  EXPECT_FALSE(ParseLeadingDouble("x1").has_value());
  EXPECT_FALSE(ParseLeadingDouble("+-1").has_value());
  EXPECT_EQ(ParseLeadingDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(ParseLeadingDouble("-1e999"), -HUGE_VAL);
  EXPECT_EQ(ParseLeadingDouble("1e-999"), 0.0);
}

// A host that sets a global locale with digit grouping must not change the texts.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  char do_decimal_point() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, IndependentOfTheGlobalLocale) {
  // The locale owns the new facet and deletes it. The stream below must be created after this
  // call, because a stream takes the global locale at its construction.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
  std::ostringstream probe;
  probe << 1234567;
  EXPECT_EQ(probe.str(), "1.234.567");  // the stream follows the global locale ...
  EXPECT_EQ(IntText(1234567), "1234567");  // ... these texts do not
  EXPECT_EQ(FixedText(1234.5, 1), "1234.5");
  EXPECT_EQ(ParseLeadingDouble("1234.5"), 1234.5);
  std::locale::global(previous);
}

}  // namespace
}  // namespace tessaloom::platform
