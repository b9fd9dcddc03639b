// The notation records of a note (articulations, accidental, stem, note
// type, tuplets) and the layout records they extend (position, colour, font,
// line), each with its readers from a MusicXML element's attributes and text.
//
// Readers leave a field unchanged when its attribute is absent or its
// keyword is not in its table, unless a reader names a fixed fallback.
//
//   CMuxmlStem stem;
//   stem.ReadFromFoundCharactersAndAttributes("up", {});  // mValue 2, mExists
#ifndef TESSALOOM_MUSICXML_MUXML_NOTATIONS_H_
#define TESSALOOM_MUSICXML_MUXML_NOTATIONS_H_

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessaloom/musicxml/muxml_text.h"

namespace tessaloom {

struct CMuxmlXY {
  float mDefaultX = 0.0f;
  float mDefaultY = 0.0f;
  float mRelativeX = 0.0f;
  float mRelativeY = 0.0f;
  // default-x, default-y, relative-x, relative-y.
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlXYColor : CMuxmlXY {
  std::int32_t mColor = kMuxmlUndefInt;
  // The position attributes and "color" (its leading integer; "#FF0000" is 0).
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlFont {
  std::string mFontFamily;
  std::int32_t mFontStyle = 0;   // TMuxmlEnum_FontStyle
  float mFontSize = 0.0f;
  std::int32_t mFontWeight = 0;  // TMuxmlEnum_FontWeight
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlFontAndColor : CMuxmlFont {
  std::int32_t mColor = kMuxmlUndefInt;
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlLine {
  std::int32_t mLineShape = 2;  // TMuxmlEnum_LineShape; 2: not given
  std::int32_t mLineType = 0;   // TMuxmlEnum_LineType
  float mDashLength = -FLT_MAX;
  float mSpaceLength = -FLT_MAX;
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlNotationEmptyPlacement : CMuxmlXYColor, CMuxmlFont {
  bool mExists = false;
  std::int32_t mPlacement = 0;  // TMuxmlEnum_AboveBelow
  // Marks the notation as present, whatever the attributes.
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlAccent : CMuxmlNotationEmptyPlacement {};
struct CMuxmlBreathMark : CMuxmlNotationEmptyPlacement {};
struct CMuxmlCeasura : CMuxmlNotationEmptyPlacement {};
struct CMuxmlDetachedLegato : CMuxmlNotationEmptyPlacement {};
struct CMuxmlStrongAccent : CMuxmlNotationEmptyPlacement {};
struct CMuxmlTenuto : CMuxmlNotationEmptyPlacement {};
struct CMuxmlStaccato : CMuxmlNotationEmptyPlacement {};
struct CMuxmlStaccatissimo : CMuxmlNotationEmptyPlacement {};

struct CMuxmlArticulationEmptyLine : CMuxmlNotationEmptyPlacement, CMuxmlLine {
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

struct CMuxmlDoit : CMuxmlArticulationEmptyLine {};
struct CMuxmlFallOff : CMuxmlArticulationEmptyLine {};
struct CMuxmlPlop : CMuxmlArticulationEmptyLine {};
struct CMuxmlScoop : CMuxmlArticulationEmptyLine {};

struct CMuxmlFermata : CMuxmlNotationEmptyPlacement {
  std::int32_t mShape = 0;  // TMuxmlEnum_FermataShape
  std::int32_t mType = 0;   // TMuxmlEnum_UprightInverted
  // Position, colour, font and "type"; no placement.
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The shape from the text (normal for a text that is no shape keyword,
  // an empty fermata included), then the attributes.
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlAccidental : CMuxmlXYColor, CMuxmlFont {
  bool mExists = false;
  std::int32_t mValue = 5;  // TMuxmlEnum_Accidental; 5: not given
  std::int32_t mCautionary = 1;   // TMuxmlEnum_YesNo, no
  std::int32_t mEditorial = 1;
  std::int32_t mParentheses = 1;
  std::int32_t mBracket = 1;
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The value from the text (5 when it is none of the five keywords).
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlStem : CMuxmlXYColor {
  bool mExists = false;
  std::int32_t mValue = 0;  // TMuxmlEnum_Stem
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The value from the text (none for a text not in the table).
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlGraphicalNoteType {
  bool mExists = false;
  std::int32_t mValue = 8;  // TMuxmlEnum_NoteTypeValue, quarter
  std::int32_t mSize = 0;   // TMuxmlEnum_SymbolSize
  // "size".
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The value from the text (quarter for a text not in the table).
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlTimeModification {
  std::uint64_t mActualNotes = 0;
  std::uint64_t mNormalNotes = 0;
  std::int32_t mNormalNoteType = 14;  // TMuxmlEnum_NoteTypeValue; 14: not given
  std::uint64_t mNormalNumberOfDots = 0;
};

struct CMuxmlTupletNumber : CMuxmlFontAndColor {
  std::int32_t mTupletNumber = 0;
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlTupletType : CMuxmlFontAndColor {
  std::int32_t mTupletType = 8;  // TMuxmlEnum_NoteTypeValue
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlTupletDot : CMuxmlFontAndColor {
  // The text is not read.
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

struct CMuxmlTupletPortion {
  CMuxmlTupletNumber mTupletNumber;
  CMuxmlTupletType mTupletType;
  CMuxmlTupletDot mTupletDot;
};

struct CMuxmlTuplet : CMuxmlXY {
  std::int32_t mType = 0;        // TMuxmlEnum_StartStop; 0: none of them
  std::int32_t mNumber = 0;
  std::int32_t mBracket = 0;     // TMuxmlEnum_YesNo
  std::int32_t mShowNumber = 0;  // TMuxmlEnum_ShowTuplet
  std::int32_t mShowTuplet = 0;  // TMuxmlEnum_ShowTuplet, from "show-type"
  std::int32_t mLineShape = 2;   // TMuxmlEnum_LineShape
  std::int32_t mPlacement = 0;   // TMuxmlEnum_AboveBelow
  CMuxmlTupletPortion mTupletActual;
  CMuxmlTupletPortion mTupletNormal;
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The text is not read.
  void ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& attributes);
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUXML_NOTATIONS_H_
