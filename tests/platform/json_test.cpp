#include "tessaloom/platform/json.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace tessaloom::platform {
namespace {

TEST(Json, IntegerMembersFromNumbersAndNumericStrings) {
  auto doc = JsonDocument::Parse(R"({"a":3,"b":" 0","c":"12x","d":-2.9,"e":"x","f":true,
                                    "g":null,"h":[1],"i":1e30,"j":18446744073709551615})");
  ASSERT_TRUE(doc.IsValid());
  const JsonValue root = doc.Root();
  EXPECT_EQ(root["a"].IntegerValue(), 3);
  EXPECT_EQ(root["b"].IntegerValue(), 0);
  EXPECT_EQ(root["c"].IntegerValue(), 12);
  EXPECT_EQ(root["d"].IntegerValue(), -2);
  EXPECT_EQ(root["i"].IntegerValue(), LLONG_MAX);
  EXPECT_EQ(root["j"].IntegerValue(), LLONG_MAX);
  // Text without a number, other JSON types and missing members read as missing.
  for (const char* key : {"e", "f", "g", "h", "zz"}) EXPECT_FALSE(root[key].IntegerValue().has_value()) << key;
}

TEST(Json, StringsArraysAndMissingValues) {
  auto doc = JsonDocument::Parse(R"({"s":"sharp","n":5,"arr":[{"k":1},2],"o":{"x":"y"}})");
  const JsonValue root = doc.Root();
  EXPECT_EQ(root["s"].StringValue(), "sharp");
  EXPECT_FALSE(root["n"].StringValue().has_value());
  EXPECT_EQ(root["arr"].size(), 2u);
  EXPECT_EQ(root["arr"][0]["k"].IntegerValue(), 1);
  EXPECT_TRUE(root["arr"][5].IsMissing());
  EXPECT_TRUE(root["s"]["x"].IsMissing());
  EXPECT_TRUE(root["s"][std::size_t{0}].IsMissing());
  EXPECT_EQ(root["o"].Keys(), std::vector<std::string>{"x"});
  EXPECT_EQ(root["o"].Dump(), R"({"x":"y"})");
  EXPECT_EQ(JsonValue()["x"]["y"].size(), 0u);
}

TEST(Json, ViewsKeepTheirDocumentAlive) {
  JsonValue member;
  {
    auto doc = JsonDocument::Parse(R"({"k":{"v":"kept"}})");
    member = doc.Root()["k"];
  }
  EXPECT_EQ(member["v"].StringValue(), "kept");
}

TEST(Json, InvalidDocuments) {
  for (const std::string text : {"", "{", "{\"a\":}", "[1,]", "\"\xFF\"", "nul"}) {
    auto doc = JsonDocument::Parse(text);
    EXPECT_FALSE(doc.IsValid()) << text;
    EXPECT_FALSE(doc.Error().empty());
    EXPECT_TRUE(doc.Root().IsMissing());
  }
  EXPECT_FALSE(JsonDocument::Parse(std::string(100000, '[') + std::string(100000, ']')).IsValid());
  EXPECT_TRUE(JsonDocument::Parse(std::string(200, '[') + std::string(200, ']')).IsValid());
  // Brackets inside strings do not count as nesting.
  EXPECT_TRUE(JsonDocument::Parse("\"" + std::string(1000, '[') + "\"").IsValid());
}

TEST(Json, TheWholeBufferIsRead) {
  using namespace std::string_literals;
  // A NUL byte is no end of the text: outside a string it is a syntax error,
  // inside one an unescaped control character.
  for (const std::string& text : {"{\"KeyNr\":\"3\"}\0{\"this is\" not json"s, "{\"a\":1}\0"s, "\0{\"a\":1}"s,
                                 "[1,\0 2]"s, "\"a\0b\""s, "{\"a\":1} \0 "s}) {
    const JsonDocument doc = JsonDocument::Parse(text);
    EXPECT_FALSE(doc.IsValid()) << text.size();
    EXPECT_FALSE(doc.Error().empty());
  }
  // An escaped NUL inside a string is text like any other.
  const JsonDocument escaped = JsonDocument::Parse(R"({"a":"x\u0000y"})");
  ASSERT_TRUE(escaped.IsValid());
  EXPECT_EQ(escaped.Root()["a"].StringValue(), "x\0y"s);
  // Text after a complete value is an error too.
  EXPECT_FALSE(JsonDocument::Parse("{\"a\":1} {\"b\":2}").IsValid());
  EXPECT_TRUE(JsonDocument::Parse(" {\"a\":1} \n").IsValid());
}

}  // namespace
}  // namespace tessaloom::platform
