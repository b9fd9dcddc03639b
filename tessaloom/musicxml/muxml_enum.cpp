/*
 * Maps MusicXML keywords to small integers and back through Boost.Bimap, which stays out of the
 * header behind Impl. Each mBiMap function owns one table as a function-local static and returns
 * the same reference on every call. The FromString and FromNSString functions look a text up there
 * and differ in what they give for an unknown one: the caller's fallback or a fixed value. Rows
 * and the enumerations in the header are separate lists of the same numbers, so a change to one
 * must be made in the other.
 */
#include "tessaloom/musicxml/muxml_enum.h"

#include <boost/bimap.hpp>
#include <boost/bimap/set_of.hpp>
#include <string>

namespace tessaloom {

// The header merely declares this type, so each member that touches the map has to be defined
// below this point.
struct TMuxmlEnumTable::Impl {
  // Both views ordered and unique: a value and a keyword occur once each.
  boost::bimap<boost::bimaps::set_of<int>, boost::bimaps::set_of<std::string>> map;
};

// The keywords are copied into strings, so the views passed in need not outlive the call.
TMuxmlEnumTable::TMuxmlEnumTable(std::initializer_list<std::pair<int, std::string_view>> rows) : impl_(new Impl) {
  using Row = decltype(impl_->map)::value_type;
  // Row by row in the table's order; a repeated value or keyword would be
  // dropped (the tables hold none).
  for (const auto& [value, keyword] : rows) impl_->map.insert(Row(value, std::string(keyword)));
}

// The table is the sole owner of impl_: copying is deleted in the header, so it is freed once.
TMuxmlEnumTable::~TMuxmlEnumTable() { delete impl_; }

std::optional<int> TMuxmlEnumTable::ValueFor(std::string_view keyword) const {
  // The right view is keyed by keyword, and the key type is std::string, hence the temporary. In
  // this view `second` is the integer.
  const auto it = impl_->map.right.find(std::string(keyword));
  if (it == impl_->map.right.end()) return std::nullopt;
  return it->second;
}

// The view returned points into the stored string and lives as long as the table, which for the
// mBiMap tables is until the program ends.
std::optional<std::string_view> TMuxmlEnumTable::KeywordFor(int value) const {
  const auto it = impl_->map.left.find(value);
  if (it == impl_->map.left.end()) return std::nullopt;
  return std::string_view(it->second);
}

std::size_t TMuxmlEnumTable::size() const { return impl_->map.size(); }

std::vector<std::pair<int, std::string_view>> TMuxmlEnumTable::Rows() const {
  std::vector<std::pair<int, std::string_view>> rows;
  // The left view runs by value, not in the order the rows were written: the step table, listed
  // from "A", comes out from "C". The views borrow the table's strings.
  for (const auto& row : impl_->map.left) rows.emplace_back(row.first, row.second);
  return rows;
}

// Yes is 0 and no is 1, the reverse of a bool, so a stored value must be compared with the
// enumeration and not tested for truth.
const TMuxmlEnumTable& TMuxmlEnum_YesNo::mBiMap() {
  static const TMuxmlEnumTable table{{0, "yes"}, {1, "no"}};
  return table;
}
int TMuxmlEnum_YesNo::FromNSString(std::string_view text, int fallback) { return mBiMap().Lookup(text, fallback); }

// Numbering starts at 1, which leaves 0 free to mean that no keyword was found.
const TMuxmlEnumTable& TMuxmlEnum_StartStop::mBiMap() {
  static const TMuxmlEnumTable table{{1, "start"}, {2, "stop"}, {3, "continue"}};
  return table;
}
// The enumeration has a fixed underlying type, so casting 0 is well defined though no enumerator
// has that value. A switch over the result must allow for it.
TMuxmlEnum_StartStop::TType TMuxmlEnum_StartStop::FromString(std::string_view text) {
  return static_cast<TType>(mBiMap().Lookup(text, 0));
}

const TMuxmlEnumTable& TMuxmlEnum_Stem::mBiMap() {
  static const TMuxmlEnumTable table{{0, "none"}, {1, "down"}, {2, "up"}, {3, "double"}};
  return table;
}

const TMuxmlEnumTable& TMuxmlEnum_Step::mBiMap() {
  static const TMuxmlEnumTable table{{5, "A"}, {6, "B"}, {0, "C"}, {1, "D"}, {2, "E"}, {3, "F"}, {4, "G"}};
  return table;
}
// The fallback is -1 because 0 is already the step C.
int TMuxmlEnum_Step::FromNSString(std::string_view text) { return mBiMap().Lookup(text, -1); }

const TMuxmlEnumTable& TMuxmlEnum_NoteType::mBiMap() {
  static const TMuxmlEnumTable table{{0, "undefined"}, {1, "pitched"}, {2, "unpitched"}, {3, "rest"}};
  return table;
}

// Up to 13, each value is twice as long as the one before, so value v lasts 2^(v - 8) quarters:
// half (9) gives 2, 16th (6) gives 1/4. Value 14 is outside this rule.
const TMuxmlEnumTable& TMuxmlEnum_NoteTypeValue::mBiMap() {
  static const TMuxmlEnumTable table{
      {0, "1024th"}, {1, "512th"}, {2, "256th"}, {3, "128th"}, {4, "64th"},  {5, "32nd"},   {6, "16th"},
      {7, "eighth"}, {8, "quarter"}, {9, "half"}, {10, "whole"}, {11, "breve"}, {12, "long"}, {13, "maxima"},
      {14, "undef (does not occur in MusicXml)"}};
  return table;
}
// An unknown text and a real "quarter" give the same result, so a caller cannot tell them apart.
TMuxmlEnum_NoteTypeValue::TType TMuxmlEnum_NoteTypeValue::FromString(std::string_view text) {
  return static_cast<TType>(mBiMap().Lookup(text, Quarter));
}

const TMuxmlEnumTable& TMuxmlEnum_SymbolSize::mBiMap() {
  static const TMuxmlEnumTable table{{0, "full"}, {1, "cue"}, {2, "large"}};
  return table;
}
int TMuxmlEnum_SymbolSize::FromNSString(std::string_view text, int fallback) {
  return mBiMap().Lookup(text, fallback);
}

const TMuxmlEnumTable& TMuxmlEnum_FontStyle::mBiMap() {
  static const TMuxmlEnumTable table{{0, "normal"}, {1, "italic"}};
  return table;
}

// Keywords need to be unique within one table only; "normal" also stands in the font style and
// fermata tables.
const TMuxmlEnumTable& TMuxmlEnum_FontWeight::mBiMap() {
  static const TMuxmlEnumTable table{{0, "normal"}, {1, "bold"}};
  return table;
}

const TMuxmlEnumTable& TMuxmlEnum_AboveBelow::mBiMap() {
  static const TMuxmlEnumTable table{{0, "above"}, {1, "below"}};
  return table;
}
int TMuxmlEnum_AboveBelow::FromNSString(std::string_view text, int fallback) {
  return mBiMap().Lookup(text, fallback);
}

// A text without a row, such as "quarter-sharp", gives the caller's fallback. NotGiven has no row
// either, so KeywordFor(5) is empty.
const TMuxmlEnumTable& TMuxmlEnum_Accidental::mBiMap() {
  static const TMuxmlEnumTable table{
      {0, "natural"}, {1, "sharp"}, {2, "flat"}, {3, "double-sharp"}, {4, "flat-flat"}};
  return table;
}

const TMuxmlEnumTable& TMuxmlEnum_FermataShape::mBiMap() {
  static const TMuxmlEnumTable table{{0, "normal"}, {1, "angled"}, {2, "square"}};
  return table;
}

const TMuxmlEnumTable& TMuxmlEnum_UprightInverted::mBiMap() {
  static const TMuxmlEnumTable table{{0, "upright"}, {1, "inverted"}};
  return table;
}

// A new row must not take the value 2, which the enumeration uses for a shape not given.
const TMuxmlEnumTable& TMuxmlEnum_LineShape::mBiMap() {
  static const TMuxmlEnumTable table{{0, "straight"}, {1, "curved"}};
  return table;
}
int TMuxmlEnum_LineShape::FromNSString(std::string_view text, int fallback) {
  return mBiMap().Lookup(text, fallback);
}

const TMuxmlEnumTable& TMuxmlEnum_LineType::mBiMap() {
  static const TMuxmlEnumTable table{{0, "solid"}, {1, "dashed"}, {2, "dotted"}, {3, "wavy"}};
  return table;
}

const TMuxmlEnumTable& TMuxmlEnum_SignKeyMode::mBiMap() {
  static const TMuxmlEnumTable table{{0, "major"},      {1, "minor"},   {2, "dorian"}, {3, "phrygian"},
                                     {4, "lydian"},     {5, "mixolydian"}, {6, "aeolian"}, {7, "ionian"},
                                     {8, "locrian"},    {9, "none"}};
  return table;
}
// Major for an unknown text agrees with KindOfMode, which also treats "none" as major.
int TMuxmlEnum_SignKeyMode::FromNSString(std::string_view text) { return mBiMap().Lookup(text, Major); }

const TMuxmlEnumTable& TMuxmlEnum_ClefSign::mBiMap() {
  static const TMuxmlEnumTable table{{0, "G"},   {1, "F"},      {2, "C"},   {3, "percussion"},
                                     {4, "TAB"}, {5, "jianpu"}, {6, "none"}};
  return table;
}
// The fallback equals the value of the keyword "none" and the default of CMuxmlClef::mSign.
int TMuxmlEnum_ClefSign::FromNSString(std::string_view text) { return mBiMap().Lookup(text, None); }

const TMuxmlEnumTable& TMuxmlEnum_ShowTuplet::mBiMap() {
  static const TMuxmlEnumTable table{{0, "actual"}, {1, "both"}, {2, "none"}};
  return table;
}
int TMuxmlEnum_ShowTuplet::FromNSString(std::string_view text, int fallback) {
  return mBiMap().Lookup(text, fallback);
}

// Starts at 1, so 0 matches no shape.
const TMuxmlEnumTable& TMuxmlEnum_EnclosureShape::mBiMap() {
  static const TMuxmlEnumTable table{{1, "square"},   {2, "oval"},    {3, "circle"}, {4, "bracket"},
                                     {5, "triangle"}, {6, "diamond"}, {7, "none"}};
  return table;
}

const TMuxmlEnumTable& TMuxmlEnum_LeftCenterRight::mBiMap() {
  static const TMuxmlEnumTable table{{0, "left"}, {1, "center"}, {2, "right"}};
  return table;
}

}  // namespace tessaloom
