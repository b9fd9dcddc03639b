// Read-only JSON documents for the library's dictionary readers.
//
// A reader takes a `JsonValue` (usually an object) and reads its members with
// the semantics the library's formats rely on: an integer member may be a JSON
// number or a string holding a number after leading blanks (the writers put
// some numbers in quotes, such as " 0"); a member that is missing or of the
// wrong JSON type reads as missing. Nothing here throws.
#ifndef TESSALOOM_PLATFORM_JSON_H_
#define TESSALOOM_PLATFORM_JSON_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaloom::platform {

// A view of one value inside a parsed document; it keeps its document alive.
// A default-constructed view is the missing value.
class JsonValue {
 public:
  JsonValue() = default;

  bool IsMissing() const { return node_ == nullptr; }
  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;

  // The member `key` of an object; missing when this is no object or has no
  // such member.
  JsonValue operator[](std::string_view key) const;
  // The element `index` of an array; missing when out of range or no array.
  JsonValue operator[](std::size_t index) const;
  // Number of members of an object or elements of an array, else 0.
  std::size_t size() const;
  // Member names of an object in document order (empty for other values).
  std::vector<std::string> Keys() const;

  // The integer value of a number (truncated toward zero, saturated to the
  // range of long long) or of a string that starts with an integer after
  // white space. Missing for every other value.
  std::optional<long long> IntegerValue() const;
  // The value of a number, or of a string that starts with a number.
  std::optional<double> DoubleValue() const;
  // The text of a string; missing for every other value.
  std::optional<std::string> StringValue() const;
  // The value of a boolean; missing for every other value.
  std::optional<bool> BoolValue() const;

  // Compact JSON text of the value ("" for the missing value).
  std::string Dump() const;

 private:
  friend class JsonDocument;
  JsonValue(std::shared_ptr<const void> owner, const void* node)
      : owner_(std::move(owner)), node_(node) {}

  std::shared_ptr<const void> owner_;
  const void* node_ = nullptr;
};

class JsonDocument {
 public:
  // Maximum nesting of arrays and objects a document may have.
  static constexpr int kMaxDepth = 256;

  // Parses UTF-8 JSON text, the whole of it (a NUL byte is no end). A syntax
  // error, invalid UTF-8 or nesting deeper than kMaxDepth gives an invalid
  // document with a message in `Error()`.
  static JsonDocument Parse(std::string_view text);

  bool IsValid() const { return root_ != nullptr; }
  const std::string& Error() const { return error_; }
  // The top-level value; missing for an invalid document.
  JsonValue Root() const;

 private:
  std::shared_ptr<const void> root_;
  std::string error_;
};

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_JSON_H_
