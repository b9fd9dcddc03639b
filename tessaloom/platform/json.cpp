/*
 * Wraps the nlohmann parser behind untyped pointers, so that the library's types stay out of the
 * header. JsonDocument::Parse screens the text for NUL bytes and deep nesting, parses it and keeps
 * the tree in a shared pointer. Root and the subscript operators hand out JsonValue views, each
 * holding that shared pointer plus the address of one node. A lookup that fails gives the missing
 * value, so chained lookups need no checks in between.
 */
#include "tessaloom/platform/json.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "tessaloom/platform/number_text.h"

namespace tessaloom::platform {
namespace {

using Json = nlohmann::json;

const Json* AsJson(const void* p) { return static_cast<const Json*>(p); }

// Nesting depth of arrays and objects, outside strings. The parser itself
// copes with deep nesting, but a bounded depth keeps every later recursive
// walk over a document safe.
int MaxNesting(std::string_view text) {
  int depth = 0, max_depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) max_depth = depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return max_depth;
}

long long SaturatedInteger(double d) {
  if (std::isnan(d)) return 0;
  // The constant is 2^63, one more than LLONG_MAX, which a double cannot hold exactly. Casting a
  // value outside the range is undefined, so NaN and both ends are settled before the cast.
  if (d >= 9.2233720368547758e18) return LLONG_MAX;
  if (d <= -9.2233720368547758e18) return LLONG_MIN;
  return static_cast<long long>(d);  // truncates toward zero
}

}  // namespace

bool JsonValue::IsNull() const { return node_ && AsJson(node_)->is_null(); }
bool JsonValue::IsObject() const { return node_ && AsJson(node_)->is_object(); }
bool JsonValue::IsArray() const { return node_ && AsJson(node_)->is_array(); }
bool JsonValue::IsString() const { return node_ && AsJson(node_)->is_string(); }
bool JsonValue::IsNumber() const { return node_ && AsJson(node_)->is_number(); }
bool JsonValue::IsBool() const { return node_ && AsJson(node_)->is_boolean(); }

JsonValue JsonValue::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  const Json& j = *AsJson(node_);
  auto it = j.find(key);
  if (it == j.end()) return {};
  // The new view shares the owner, so it stays usable after the JsonDocument and the parent view
  // are gone.
  return JsonValue(owner_, &*it);
}

JsonValue JsonValue::operator[](std::size_t index) const {
  if (!IsArray()) return {};
  const Json& j = *AsJson(node_);
  // The library's const operator[] does not check the index itself.
  if (index >= j.size()) return {};
  return JsonValue(owner_, &j[index]);
}

std::size_t JsonValue::size() const {
  if (!IsObject() && !IsArray()) return 0;
  return AsJson(node_)->size();
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  for (auto it = AsJson(node_)->begin(); it != AsJson(node_)->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::optional<long long> JsonValue::IntegerValue() const {
  if (!node_) return std::nullopt;
  const Json& j = *AsJson(node_);
  // Has to come before the is_number_integer test, which is true for unsigned numbers too. A value
  // above LLONG_MAX would otherwise turn negative; here it becomes LLONG_MAX.
  if (j.is_number_unsigned()) {
    const auto u = j.get<Json::number_unsigned_t>();
    return u > static_cast<Json::number_unsigned_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
  }
  if (j.is_number_integer()) return j.get<Json::number_integer_t>();
  // 2.9 reads as 2 and 1e30 as LLONG_MAX.
  if (j.is_number_float()) return SaturatedInteger(j.get<double>());
  if (j.is_string()) return ParseLeadingInteger(j.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> JsonValue::DoubleValue() const {
  if (!node_) return std::nullopt;
  const Json& j = *AsJson(node_);
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return ParseLeadingDouble(j.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> JsonValue::StringValue() const {
  if (!IsString()) return std::nullopt;
  return AsJson(node_)->get<std::string>();
}

std::optional<bool> JsonValue::BoolValue() const {
  if (!IsBool()) return std::nullopt;
  return AsJson(node_)->get<bool>();
}

std::string JsonValue::Dump() const {
  if (!node_) return {};
  // An indent of -1 keeps the text on one line. The replace handler substitutes invalid UTF-8,
  // where the default would throw.
  return AsJson(node_)->dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonDocument JsonDocument::Parse(std::string_view text) {
  JsonDocument doc;
  // The parser takes a NUL byte for the end of the text and would accept
  // whatever follows it; JSON allows none outside a string, and inside one
  // it must be escaped.
  if (text.find('\0') != std::string_view::npos) {
    doc.error_ = "invalid JSON text: NUL byte";
    return doc;
  }
  if (MaxNesting(text) > kMaxDepth) {
    doc.error_ = "JSON nesting too deep";
    return doc;
  }
  try {
    // The null argument means no parser callback, and false turns syntax exceptions off: bad text
    // comes back as a discarded value instead.
    auto parsed = std::make_shared<Json>(Json::parse(text.begin(), text.end(), nullptr, false));
    if (parsed->is_discarded()) {
      doc.error_ = "invalid JSON text";
      return doc;
    }
    // The pointer loses its type but shares the ownership of `parsed`, so the tree is still
    // destroyed as a Json when the last view goes.
    doc.root_ = std::shared_ptr<const void>(parsed, parsed.get());
  } catch (const std::exception& e) {
    // Still needed with syntax exceptions off, since running out of memory throws.
    doc.error_ = e.what();
  }
  return doc;
}

JsonValue JsonDocument::Root() const {
  if (!root_) return {};
  return JsonValue(root_, root_.get());
}

}  // namespace tessaloom::platform
