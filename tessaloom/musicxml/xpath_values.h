// One-line lookups on the loaded score: the first node that an XPath 1.0
// query selects below a node, as text or number, or the caller's default.
// A null node, a query with a syntax error and a query that selects nothing
// all give the default, and nothing is reported.
//
//   IntValueForXPath(note, ".//duration", 0);            // 12 for "12abc"
//   StringValueForXPath(part, ".//part-name", "");
//
// Each function takes the query compiled (the library's own queries are
// compiled once) or as text (compiled for that call).
#ifndef TESSALOOM_MUSICXML_XPATH_VALUES_H_
#define TESSALOOM_MUSICXML_XPATH_VALUES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

using platform::XmlNode;
using platform::XPathQuery;

// The first match's string value (an attribute's value, an element's text
// content), or the default (which may be no value).
std::optional<std::string> NSStringValueForXPath(const XmlNode& node, const XPathQuery& query,
                                                 std::optional<std::string> defaultValue);
// The same as UTF-8 bytes, with a plain default.
std::string StringValueForXPath(const XmlNode& node, const XPathQuery& query, std::string_view defaultValue);
// The first match's value in lower case (ASCII letters); the default is
// returned unchanged.
std::string LowercaseStringValueForXPath(const XmlNode& node, const XPathQuery& query,
                                         std::string_view defaultValue);
// The first match's value read as a number from its leading digits: a value
// that does not begin with a number gives 0, not the default.
std::int32_t IntValueForXPath(const XmlNode& node, const XPathQuery& query, std::int32_t defaultValue);
double DoubleValueForXPath(const XmlNode& node, const XPathQuery& query, double defaultValue);
// The first match, whatever its kind (an attribute node too), or the null node.
XmlNode XMLElementForXPath(const XmlNode& node, const XPathQuery& query);
bool XPathExists(const XmlNode& node, const XPathQuery& query);

// The same with the query as text.
std::optional<std::string> NSStringValueForXPath(const XmlNode& node, std::string_view query,
                                                 std::optional<std::string> defaultValue);
std::string StringValueForXPath(const XmlNode& node, std::string_view query, std::string_view defaultValue);
std::string LowercaseStringValueForXPath(const XmlNode& node, std::string_view query,
                                         std::string_view defaultValue);
std::int32_t IntValueForXPath(const XmlNode& node, std::string_view query, std::int32_t defaultValue);
double DoubleValueForXPath(const XmlNode& node, std::string_view query, double defaultValue);
XmlNode XMLElementForXPath(const XmlNode& node, std::string_view query);
bool XPathExists(const XmlNode& node, std::string_view query);

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_XPATH_VALUES_H_
