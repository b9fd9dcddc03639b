/*
 * Looks up the first node a query selects and turns it into the type asked for. The overloads that
 * take text build an XPathQuery and pass it on to those that take a compiled one, so the lookup
 * rules live in the latter. The default is used only when no node is found; a found node with
 * empty text still counts as a match.
 */
#include "tessaloom/musicxml/xpath_values.h"

#include "tessaloom/musicxml/muxml_text.h"

namespace tessaloom {
namespace {

// Works on bytes without the locale: 'Q' becomes 'q', while the bytes of multi-byte UTF-8 letters
// lie outside A to Z and stay as they are.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// With no value as the default, the caller can tell a missing node from an empty one.
std::optional<std::string> NSStringValueForXPath(const XmlNode& node, const XPathQuery& query,
                                                 std::optional<std::string> defaultValue) {
  const XmlNode found = query.First(node);
  if (!found) return defaultValue;
  return found.StringValue();
}

std::string StringValueForXPath(const XmlNode& node, const XPathQuery& query, std::string_view defaultValue) {
  const XmlNode found = query.First(node);
  // The default is copied into a string, so the result does not depend on the caller's storage.
  return found ? found.StringValue() : std::string(defaultValue);
}

std::string LowercaseStringValueForXPath(const XmlNode& node, const XPathQuery& query,
                                         std::string_view defaultValue) {
  const XmlNode found = query.First(node);
  return found ? AsciiLower(found.StringValue()) : std::string(defaultValue);
}

std::int32_t IntValueForXPath(const XmlNode& node, const XPathQuery& query, std::int32_t defaultValue) {
  const XmlNode found = query.First(node);
  return found ? MuxmlIntOfText(found.StringValue()) : defaultValue;
}

double DoubleValueForXPath(const XmlNode& node, const XPathQuery& query, double defaultValue) {
  const XmlNode found = query.First(node);
  return found ? MuxmlDoubleOfText(found.StringValue()) : defaultValue;
}

XmlNode XMLElementForXPath(const XmlNode& node, const XPathQuery& query) { return query.First(node); }

// Tests for a node, not for content: an empty element gives true.
bool XPathExists(const XmlNode& node, const XPathQuery& query) { return static_cast<bool>(query.First(node)); }

std::optional<std::string> NSStringValueForXPath(const XmlNode& node, std::string_view query,
                                                 std::optional<std::string> defaultValue) {
  // The query is compiled anew on each call, so a lookup in a loop is cheaper with a compiled
  // query kept by the caller.
  return NSStringValueForXPath(node, XPathQuery(query), std::move(defaultValue));
}
std::string StringValueForXPath(const XmlNode& node, std::string_view query, std::string_view defaultValue) {
  return StringValueForXPath(node, XPathQuery(query), defaultValue);
}
std::string LowercaseStringValueForXPath(const XmlNode& node, std::string_view query,
                                         std::string_view defaultValue) {
  return LowercaseStringValueForXPath(node, XPathQuery(query), defaultValue);
}
std::int32_t IntValueForXPath(const XmlNode& node, std::string_view query, std::int32_t defaultValue) {
  return IntValueForXPath(node, XPathQuery(query), defaultValue);
}
double DoubleValueForXPath(const XmlNode& node, std::string_view query, double defaultValue) {
  return DoubleValueForXPath(node, XPathQuery(query), defaultValue);
}
XmlNode XMLElementForXPath(const XmlNode& node, std::string_view query) {
  return XMLElementForXPath(node, XPathQuery(query));
}
bool XPathExists(const XmlNode& node, std::string_view query) { return XPathExists(node, XPathQuery(query)); }

}  // namespace tessaloom
