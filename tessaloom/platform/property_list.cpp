/*
 * Holds property-list values in a variant and turns them into text in two ways. For XML, the value
 * is copied recursively into a libplist node tree, which the library prints; the description is
 * built directly by a second recursion. Reading a value as the wrong type gives a neutral result,
 * while writing to it as a dictionary or array changes its type.
 */
#include "tessaloom/platform/property_list.h"

#include <plist/plist.h>

#include <memory>

namespace tessaloom::platform {

namespace {

// The accessors return references, so a value of another type needs a lasting empty object to
// refer to.
const std::string kEmptyString;
const PlistValue::Array kEmptyArray;
const PlistValue::Dict kEmptyDict;

// Freeing a node frees its whole subtree, so only the root of a tree may be held by a PlistNode.
struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

PlistNode ToNode(const PlistValue& v) {
  if (v.IsString()) return PlistNode(plist_new_string(v.String().c_str()));
  if (v.IsArray()) {
    PlistNode array(plist_new_array());
    // The array takes ownership of the item, hence release(); keeping it in the PlistNode as well
    // would free it twice.
    for (const auto& e : v.Elements()) plist_array_append_item(array.get(), ToNode(e).release());
    return array;
  }
  if (v.IsDictionary()) {
    PlistNode dict(plist_new_dict());
    for (const auto& [key, member] : v.Members()) {
      plist_dict_set_item(dict.get(), key.c_str(), ToNode(member).release());
    }
    return dict;
  }
  // The writer prints the stored 64 bits as a signed number.
  return PlistNode(plist_new_uint(static_cast<std::uint64_t>(v.Integer())));
}

bool NeedsQuotes(std::string_view s) {
  // Without quotes an empty text would leave nothing visible after " = ".
  if (s.empty()) return true;
  for (const char c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '.' || c == '$' || c == '/' || c == ':' || c == '-';
    if (!plain) return true;
  }
  return false;
}

void AppendQuoted(std::string& out, std::string_view s) {
  if (!NeedsQuotes(s)) {
    out += s;
    return;
  }
  out += '"';
  for (const char c : s) {
    // A text a"b comes out as "a\"b"; a line break becomes a backslash and an n, which keeps the
    // text on one line.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  out += '"';
}

// The caller has already written the indentation before the value, so `depth` only shapes the
// lines that follow: at depth 0 members get 4 blanks and the closing bracket none.
void AppendDescription(std::string& out, const PlistValue& v, int depth) {
  const std::string indent(4 * (depth + 1), ' ');
  const std::string closing(4 * depth, ' ');
  if (v.IsString()) {
    AppendQuoted(out, v.String());
  } else if (v.IsArray()) {
    // The general path would put a blank line between the brackets of an empty array.
    if (v.Elements().empty()) {
      out += "(\n" + closing + ")";
      return;
    }
    out += "(\n";
    bool first = true;
    for (const auto& e : v.Elements()) {
      if (!first) out += ",\n";
      first = false;
      out += indent;
      AppendDescription(out, e, depth + 1);
    }
    out += "\n" + closing + ")";
  } else if (v.IsDictionary()) {
    out += "{\n";
    for (const auto& [key, member] : v.Members()) {
      out += indent;
      AppendQuoted(out, key);
      out += " = ";
      AppendDescription(out, member, depth + 1);
      out += ";\n";
    }
    out += closing + "}";
  } else {
    out += std::to_string(v.Integer());
  }
}

}  // namespace

std::int64_t PlistValue::Integer() const {
  const auto* v = std::get_if<std::int64_t>(&value_);
  return v ? *v : 0;
}

const std::string& PlistValue::String() const {
  const auto* v = std::get_if<std::string>(&value_);
  return v ? *v : kEmptyString;
}

const PlistValue::Array& PlistValue::Elements() const {
  const auto* v = std::get_if<Array>(&value_);
  return v ? *v : kEmptyArray;
}

const PlistValue::Dict& PlistValue::Members() const {
  const auto* v = std::get_if<Dict>(&value_);
  return v ? *v : kEmptyDict;
}

void PlistValue::Set(std::string_view key, PlistValue value) {
  // Whatever the value held before is discarded here.
  if (!IsDictionary()) value_ = Dict{};
  auto& dict = std::get<Dict>(value_);
  dict.insert_or_assign(std::string(key), std::move(value));
}

void PlistValue::Append(PlistValue value) {
  if (!IsArray()) value_ = Array{};
  std::get<Array>(value_).push_back(std::move(value));
}

const PlistValue* PlistValue::Find(std::string_view key) const {
  const auto* dict = std::get_if<Dict>(&value_);
  if (!dict) return nullptr;
  const auto it = dict->find(key);
  // The pointer refers into this value and dangles once the member or the dictionary is gone.
  return it == dict->end() ? nullptr : &it->second;
}

std::string PlistValue::ToXml() const {
  PlistNode node = ToNode(*this);
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node.get(), &xml, &length);
  // `xml` stays null when the conversion fails, and the result is then an empty text.
  if (!xml) return {};
  std::string out(xml, length);
  plist_to_xml_free(xml);
  return out;
}

std::string PlistValue::Description() const {
  std::string out;
  AppendDescription(out, *this, 0);
  return out;
}

}  // namespace tessaloom::platform
