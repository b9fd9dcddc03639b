// Text and number conversions shared by the score records and the import
// delegates, as MusicXML texts are read: numbers from their leading digits
// (a text that does not begin with a number reads as 0), white space
// trimmed as the event reader trims it, and the attributes of a start tag.
//
//   MuxmlIntOfText(" 12abc");   // 12
//   MuxmlIntOfText("abc");      // 0
//   MuxmlFloatOfText("-2.5e1"); // -25
#ifndef TESSALOOM_MUSICXML_MUXML_TEXT_H_
#define TESSALOOM_MUSICXML_MUXML_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaloom/platform/xml_events.h"

namespace tessaloom {

// The undefined integer of the score records (0x80000001).
inline constexpr std::int32_t kMuxmlUndefInt = -2147483647;

// The leading decimal integer (blanks skipped, optional sign), limited to
// the range of int32 / int64; 0 when the text does not begin with one.
std::int32_t MuxmlIntOfText(std::string_view text);
std::int64_t MuxmlInt64OfText(std::string_view text);
// The leading decimal number (sign, digits, point, exponent); 0 when the
// text does not begin with one. Always finite: a magnitude beyond the type
// gives its largest finite value.
float MuxmlFloatOfText(std::string_view text);
double MuxmlDoubleOfText(std::string_view text);

// A 64-bit result as a record's 32-bit field: clamped into the int32 range
// and never onto kMuxmlUndefInt (values below it give kMuxmlUndefInt + 1).
std::int32_t MuxmlClampToInt32(std::int64_t value);
// A floating value truncated toward zero into a 64-bit / 32-bit integer,
// clamped, NaN giving 0.
std::int64_t MuxmlTruncToInt64(double value);
std::int32_t MuxmlTruncToInt32(double value);

// White space and line ends removed from both ends.
inline std::string_view MuxmlTrimmed(std::string_view text) { return platform::TrimXmlWhitespace(text); }

// The attributes of a start tag, by name; its storage is reused from one
// start tag to the next.
class TMuxmlAttributeDict {
 public:
  TMuxmlAttributeDict() = default;
  TMuxmlAttributeDict(std::initializer_list<std::pair<std::string_view, std::string_view>> items);

  void Assign(platform::XmlAttributes attributes);
  void Assign(const TMuxmlAttributeDict& other);
  void Clear() { size_ = 0; }
  // The value of `name`, or null.
  const std::string* Find(std::string_view name) const;
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  void Append(std::string_view name, std::string_view value);
  std::vector<std::pair<std::string, std::string>> items_;
  std::size_t size_ = 0;
};

// A localized format text filled in: each "%zd", "%d" or "%@" takes the
// next of `arguments` (already as text), "%%" is "%"; conversions beyond the
// arguments stay as they are.
std::string MuxmlFormat(std::string_view format, std::initializer_list<std::string> arguments);

class TMuxmlEnumTable;

// Attribute readers of the records: each sets its field from the attribute
// `name` when the tag has it, and leaves the field alone otherwise.
void MuxmlReadFloatAttribute(const TMuxmlAttributeDict& attributes, std::string_view name, float& field);
void MuxmlReadIntAttribute(const TMuxmlAttributeDict& attributes, std::string_view name, std::int32_t& field);
// The int of the text widened with its sign (-1 gives 2^64 - 1).
void MuxmlReadStaffNumberAttribute(const TMuxmlAttributeDict& attributes, std::string_view name,
                                   std::uint64_t& field);
void MuxmlReadTextAttribute(const TMuxmlAttributeDict& attributes, std::string_view name, std::string& field);
// A keyword of `table`; a text not in it leaves the field unchanged.
void MuxmlReadEnumAttribute(const TMuxmlAttributeDict& attributes, std::string_view name,
                            const TMuxmlEnumTable& table, std::int32_t& field);

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUXML_TEXT_H_
