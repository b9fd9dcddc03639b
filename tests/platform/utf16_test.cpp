/*
 * Checks the conversion between UTF-16 bytes and UTF-8 text in both directions. Malformed input
 * yields no value instead of replacement characters, and the last check sends a text through both
 * directions.
 */
#include "tessaloom/platform/utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tessaloom::platform {
namespace {

TEST(Utf16, DecodesStrictly) {
  using std::string_literals::operator""s;
  struct Case { std::string bytes; std::optional<std::string> text; };
  // Literals are split before A because it is a hex digit and would extend the escape.
  const Case cases[] = {
      {"", ""},
      {"\xFF\xFE", ""},
      {"\xFF\xFE" "A\0"s, "A"},
      {"A\0"s, "A"},                       // no mark: little-endian
      {"\xFE\xFF\0A"s, "A"},               // big-endian mark
      {"\xFF\xFE\x3C\xD8\xB8\xDF"s, "\xF0\x9F\x8E\xB8"},  // a surrogate pair
      {"\xFF\xFE" "A"s, std::nullopt},     // odd byte count
      {"\x3D\xD8"s, std::nullopt},         // lone high surrogate
      {"\x38\xDF\x3D\xD8"s, std::nullopt},  // low before high
      {"\x3D\xD8" "A\0"s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf16(c.bytes), c.text) << c.bytes.size();
}

TEST(Utf16, EncodesValidUtf8Only) {
  using std::string_literals::operator""s;
  EXPECT_EQ(EncodeUtf16Le("A\xC3\xB6", true), "\xFF\xFE" "A\0\xF6\0"s);
  EXPECT_EQ(EncodeUtf16Le("\xF0\x9F\x8E\xB8", false), "\x3C\xD8\xB8\xDF"s);
  // In order: a cut sequence, an overlong form, an encoded surrogate, a value above U+10FFFF, a
  // lone continuation byte and an impossible byte.
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"}) {
    EXPECT_FALSE(EncodeUtf16Le(bad, true)) << bad;
    EXPECT_FALSE(Utf16Length(bad)) << bad;
  }
  EXPECT_EQ(Utf16Length("A\xC3\xB6\xF0\x9F\x8E\xB8"), 4u);
  const std::string all = "x\xE2\x99\xAD y\xF4\x8F\xBF\xBF";
  EXPECT_EQ(DecodeUtf16(*EncodeUtf16Le(all, true)), all);
}

}  // namespace
}  // namespace tessaloom::platform
