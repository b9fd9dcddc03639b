// The MusicXML keyword tables: twenty two-way tables between small integers
// and the keywords MusicXML writes ("yes", "quarter", "double-sharp"), one
// per class TMuxmlEnum_<Name>, whose enumeration TType names the values.
//
//   TMuxmlEnum_ClefSign::FromNSString("TAB");           // 4 (TAB)
//   TMuxmlEnum_YesNo::FromNSString("Yes", 1);           // 1: keywords are case-sensitive
//   TMuxmlEnum_NoteTypeValue::mBiMap().KeywordFor(14);  // "undef (does not occur in MusicXml)"
//
// Keywords are compared byte for byte. A keyword that a table lacks gives the
// lookup's fallback; nothing here throws. The tables are built on first use
// (thread-safe) and never change afterwards.
#ifndef TESSALOOM_MUSICXML_MUXML_ENUM_H_
#define TESSALOOM_MUSICXML_MUXML_ENUM_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaloom {

// One table, readable in both directions.
class TMuxmlEnumTable {
 public:
  explicit TMuxmlEnumTable(std::initializer_list<std::pair<int, std::string_view>> rows);
  ~TMuxmlEnumTable();
  TMuxmlEnumTable(const TMuxmlEnumTable&) = delete;
  TMuxmlEnumTable& operator=(const TMuxmlEnumTable&) = delete;

  std::optional<int> ValueFor(std::string_view keyword) const;
  std::optional<std::string_view> KeywordFor(int value) const;
  // The value of `keyword`, or `fallback`.
  int Lookup(std::string_view keyword, int fallback) const { return ValueFor(keyword).value_or(fallback); }
  std::size_t size() const;
  // The rows in ascending value order.
  std::vector<std::pair<int, std::string_view>> Rows() const;

 private:
  struct Impl;
  Impl* impl_;
};

struct TMuxmlEnum_YesNo {
  enum TType : std::int32_t { Yes = 0, No = 1 };
  static const TMuxmlEnumTable& mBiMap();
  static int FromNSString(std::string_view text, int fallback);
};

struct TMuxmlEnum_StartStop {
  enum TType : std::int32_t { Start = 1, Stop = 2, Continue = 3 };
  static const TMuxmlEnumTable& mBiMap();
  // 0 (none of the keywords) for a text not in the table.
  static TType FromString(std::string_view text);
};

struct TMuxmlEnum_Stem {
  enum TType : std::int32_t { None = 0, Down = 1, Up = 2, Double = 3 };
  static const TMuxmlEnumTable& mBiMap();
};

// Steps count from C (C 0 .. B 6), not alphabetically.
struct TMuxmlEnum_Step {
  enum TType : std::int32_t { C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6 };
  static const TMuxmlEnumTable& mBiMap();
  // -1 for a text not in the table.
  static int FromNSString(std::string_view text);
};

struct TMuxmlEnum_NoteType {
  enum TType : std::int32_t { Undefined = 0, Pitched = 1, Unpitched = 2, Rest = 3 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_NoteTypeValue {
  enum TType : std::int32_t {
    N1024th = 0, N512th = 1, N256th = 2, N128th = 3, N64th = 4, N32nd = 5, N16th = 6, Eighth = 7,
    Quarter = 8, Half = 9, Whole = 10, Breve = 11, Long = 12, Maxima = 13,
    // Stands for a value that was not given; no file holds it.
    Undef = 14,
  };
  static const TMuxmlEnumTable& mBiMap();
  // 8 (quarter) for a text not in the table.
  static TType FromString(std::string_view text);
};

struct TMuxmlEnum_SymbolSize {
  enum TType : std::int32_t { Full = 0, Cue = 1, Large = 2 };
  static const TMuxmlEnumTable& mBiMap();
  static int FromNSString(std::string_view text, int fallback);
};

struct TMuxmlEnum_FontStyle {
  enum TType : std::int32_t { Normal = 0, Italic = 1 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_FontWeight {
  enum TType : std::int32_t { Normal = 0, Bold = 1 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_AboveBelow {
  enum TType : std::int32_t { Above = 0, Below = 1 };
  static const TMuxmlEnumTable& mBiMap();
  static int FromNSString(std::string_view text, int fallback);
};

// Value 5, one past the last row, stands for an accidental not given.
struct TMuxmlEnum_Accidental {
  enum TType : std::int32_t { Natural = 0, Sharp = 1, Flat = 2, DoubleSharp = 3, FlatFlat = 4, NotGiven = 5 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_FermataShape {
  enum TType : std::int32_t { Normal = 0, Angled = 1, Square = 2 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_UprightInverted {
  enum TType : std::int32_t { Upright = 0, Inverted = 1 };
  static const TMuxmlEnumTable& mBiMap();
};

// Value 2, one past the last row, stands for a shape not given.
struct TMuxmlEnum_LineShape {
  enum TType : std::int32_t { Straight = 0, Curved = 1, NotGiven = 2 };
  static const TMuxmlEnumTable& mBiMap();
  static int FromNSString(std::string_view text, int fallback);
};

struct TMuxmlEnum_LineType {
  enum TType : std::int32_t { Solid = 0, Dashed = 1, Dotted = 2, Wavy = 3 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_SignKeyMode {
  enum TType : std::int32_t {
    Major = 0, Minor = 1, Dorian = 2, Phrygian = 3, Lydian = 4, Mixolydian = 5, Aeolian = 6, Ionian = 7,
    Locrian = 8, None = 9,
  };
  static const TMuxmlEnumTable& mBiMap();
  // 0 (major) for a text not in the table.
  static int FromNSString(std::string_view text);
};

struct TMuxmlEnum_ClefSign {
  enum TType : std::int32_t { G = 0, F = 1, C = 2, Percussion = 3, TAB = 4, Jianpu = 5, None = 6 };
  static const TMuxmlEnumTable& mBiMap();
  // 6 (none) for a text not in the table.
  static int FromNSString(std::string_view text);
};

struct TMuxmlEnum_ShowTuplet {
  enum TType : std::int32_t { Actual = 0, Both = 1, None = 2 };
  static const TMuxmlEnumTable& mBiMap();
  static int FromNSString(std::string_view text, int fallback);
};

struct TMuxmlEnum_EnclosureShape {
  enum TType : std::int32_t { Square = 1, Oval = 2, Circle = 3, Bracket = 4, Triangle = 5, Diamond = 6, None = 7 };
  static const TMuxmlEnumTable& mBiMap();
};

struct TMuxmlEnum_LeftCenterRight {
  enum TType : std::int32_t { Left = 0, Center = 1, Right = 2 };
  static const TMuxmlEnumTable& mBiMap();
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUXML_ENUM_H_
