// Property-list values: integers, texts, arrays and dictionaries.
//
//   PlistValue info = PlistValue::Dictionary();
//   info.Set("GChInfoVersion", PlistValue(100));
//   info.ToXml();        // the XML property-list document
//   info.Description();  // "{\n    GChInfoVersion = 100;\n}"
//
// A value type. Dictionary keys are kept in byte-wise sorted order, so every
// text written from a value is reproducible.
#ifndef TESSALOOM_PLATFORM_PROPERTY_LIST_H_
#define TESSALOOM_PLATFORM_PROPERTY_LIST_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaloom::platform {

class PlistValue {
 public:
  using Array = std::vector<PlistValue>;
  using Dict = std::map<std::string, PlistValue, std::less<>>;

  PlistValue() : value_(std::int64_t{0}) {}
  PlistValue(std::int64_t v) : value_(v) {}
  PlistValue(int v) : value_(std::int64_t{v}) {}
  PlistValue(std::string v) : value_(std::move(v)) {}
  PlistValue(const char* v) : value_(std::string(v)) {}
  PlistValue(Array v) : value_(std::move(v)) {}
  PlistValue(Dict v) : value_(std::move(v)) {}

  static PlistValue Dictionary() { return PlistValue(Dict{}); }
  static PlistValue EmptyArray() { return PlistValue(Array{}); }

  bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsDictionary() const { return std::holds_alternative<Dict>(value_); }

  // The value of an integer (0 for other values) and the text of a string
  // (empty for other values).
  std::int64_t Integer() const;
  const std::string& String() const;
  // The elements of an array and the members of a dictionary (empty for
  // other values).
  const Array& Elements() const;
  const Dict& Members() const;

  // Sets a dictionary member; a value that is no dictionary becomes one.
  void Set(std::string_view key, PlistValue value);
  // Appends to an array; a value that is no array becomes one.
  void Append(PlistValue value);
  // The member `key`, or null when absent or this is no dictionary.
  const PlistValue* Find(std::string_view key) const;

  friend bool operator==(const PlistValue&, const PlistValue&) = default;

  // The XML property-list document of this value.
  std::string ToXml() const;
  // A readable text in the old-style property-list form, for descriptions.
  std::string Description() const;

 private:
  std::variant<std::int64_t, std::string, Array, Dict> value_;
};

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_PROPERTY_LIST_H_
