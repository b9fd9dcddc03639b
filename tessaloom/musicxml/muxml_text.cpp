/*
 * Turns score texts into bounded numbers, keeps one start tag's attributes and fills in message
 * formats. The narrower number readers call the wider ones and clamp the result, so trimming and
 * the rule for unreadable text sit in the widest reader. The attribute readers look a name up in
 * the dictionary and pass its text to those converters, writing to the field only after a hit, so
 * defaults set beforehand survive.
 */
#include "tessaloom/musicxml/muxml_text.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "tessaloom/musicxml/muxml_enum.h"
#include "tessaloom/platform/number_text.h"

namespace tessaloom {
namespace {

// Whether the text, after blanks and a sign, begins with a digit or a point
// and a digit (so "inf" and "nan" are no numbers).
bool BeginsWithDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] >= '0' && text[i] <= '9') return true;
  // A point counts only with a digit after it: ".5" passes, "." and "-.x" do not.
  return i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9';
}

}  // namespace

std::int64_t MuxmlInt64OfText(std::string_view text) {
  return platform::LeadingIntegerOrZero(MuxmlTrimmed(text));
}

std::int32_t MuxmlIntOfText(std::string_view text) {
  const std::int64_t v = MuxmlInt64OfText(text);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

double MuxmlDoubleOfText(std::string_view text) {
  text = MuxmlTrimmed(text);
  if (!BeginsWithDecimal(text)) return 0.0;
  const double v = platform::ParseLeadingDouble(text).value_or(0.0);
  if (std::isnan(v)) return 0.0;
  if (v > DBL_MAX) return DBL_MAX;
  if (v < -DBL_MAX) return -DBL_MAX;
  return v;
}

float MuxmlFloatOfText(std::string_view text) {
  const double v = MuxmlDoubleOfText(text);
  // Limits come first, because converting a double outside float's range is undefined: "1e39"
  // gives FLT_MAX.
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

std::int32_t MuxmlClampToInt32(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  // INT32_MIN and kMuxmlUndefInt itself both become -2147483646, so a computed value is not
  // mistaken for an undefined field.
  if (value <= kMuxmlUndefInt) return kMuxmlUndefInt + 1;
  return static_cast<std::int32_t>(value);
}

std::int64_t MuxmlTruncToInt64(double value) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double; every double below it converts.
  if (value >= 9223372036854775808.0) return INT64_MAX;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

std::int32_t MuxmlTruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

TMuxmlAttributeDict::TMuxmlAttributeDict(std::initializer_list<std::pair<std::string_view, std::string_view>> items) {
  for (const auto& [name, value] : items) Append(name, value);
}

void TMuxmlAttributeDict::Append(std::string_view name, std::string_view value) {
  // size_ counts the live entries, and items_ may be longer. Overwriting an old slot lets its
  // strings reuse their storage; entries from size_ on are stale and must not be read.
  if (size_ < items_.size()) {
    items_[size_].first.assign(name);
    items_[size_].second.assign(value);
  } else {
    items_.emplace_back(std::string(name), std::string(value));
  }
  ++size_;
}

void TMuxmlAttributeDict::Assign(platform::XmlAttributes attributes) {
  size_ = 0;
  for (const platform::XmlAttribute& a : attributes) Append(a.name, a.value);
}

void TMuxmlAttributeDict::Assign(const TMuxmlAttributeDict& other) {
  // Without this check, setting size_ to 0 would also empty the source, and the loop would copy
  // nothing.
  if (this == &other) return;
  size_ = 0;
  for (std::size_t i = 0; i < other.size_; ++i) Append(other.items_[i].first, other.items_[i].second);
}

const std::string* TMuxmlAttributeDict::Find(std::string_view name) const {
  for (std::size_t i = 0; i < size_; ++i) {
    // The first entry wins if a name occurs twice. The pointer goes into items_, so the next
    // Assign may change or move the text behind it.
    if (items_[i].first == name) return &items_[i].second;
  }
  return nullptr;
}

std::string MuxmlFormat(std::string_view format, std::initializer_list<std::string> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i);
    std::size_t length = 0;
    if (rest.rfind("%zd", 0) == 0) {
      length = 3;
    } else if (rest.rfind("%d", 0) == 0 || rest.rfind("%@", 0) == 0) {
      length = 2;
    } else if (rest.rfind("%%", 0) == 0) {
      out += '%';
      ++i;
      continue;
    }
    // With no argument left, only the "%" is copied here, and the letters after it come through as
    // ordinary text in later rounds: "%d/%d" with the one argument "3" gives "3/%d".
    if (length != 0 && next != arguments.end()) {
      out += *next++;
      i += length - 1;
    } else {
      out += format[i];
    }
  }
  return out;
}

void MuxmlReadFloatAttribute(const TMuxmlAttributeDict& attributes, std::string_view name, float& field) {
  if (const std::string* v = attributes.Find(name)) field = MuxmlFloatOfText(*v);
}

void MuxmlReadIntAttribute(const TMuxmlAttributeDict& attributes, std::string_view name, std::int32_t& field) {
  if (const std::string* v = attributes.Find(name)) field = MuxmlIntOfText(*v);
}

void MuxmlReadStaffNumberAttribute(const TMuxmlAttributeDict& attributes, std::string_view name,
                                   std::uint64_t& field) {
  if (const std::string* v = attributes.Find(name)) {
    field = static_cast<std::uint64_t>(static_cast<std::int64_t>(MuxmlIntOfText(*v)));
  }
}

void MuxmlReadTextAttribute(const TMuxmlAttributeDict& attributes, std::string_view name, std::string& field) {
  if (const std::string* v = attributes.Find(name)) field = *v;
}

void MuxmlReadEnumAttribute(const TMuxmlAttributeDict& attributes, std::string_view name,
                            const TMuxmlEnumTable& table, std::int32_t& field) {
  if (const std::string* v = attributes.Find(name)) field = table.Lookup(*v, field);
}

}  // namespace tessaloom
