/*
 * Fills the notation and layout records of a note from an element's attributes and text. Readers
 * build on one another along the inheritance chain: each calls the readers of its bases by name,
 * since none is virtual, and then reads its own attributes. Readers that also take the element's
 * text store its value first and read the attributes after it. Attributes that are absent change
 * nothing, while an unknown text sets a fixed value, so reading a record twice can mix old
 * attributes with a new text value.
 */
#include "tessaloom/musicxml/muxml_notations.h"

#include "tessaloom/musicxml/muxml_enum.h"

namespace tessaloom {

// A missing offset and an offset of 0 look the same afterwards, since the defaults are 0.
void CMuxmlXY::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  MuxmlReadFloatAttribute(a, "default-x", mDefaultX);
  MuxmlReadFloatAttribute(a, "default-y", mDefaultY);
  MuxmlReadFloatAttribute(a, "relative-x", mRelativeX);
  MuxmlReadFloatAttribute(a, "relative-y", mRelativeY);
}

void CMuxmlXYColor::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  CMuxmlXY::ReadFromAttributes(a);
  MuxmlReadIntAttribute(a, "color", mColor);
}

void CMuxmlFont::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  MuxmlReadTextAttribute(a, "font-family", mFontFamily);
  MuxmlReadEnumAttribute(a, "font-style", TMuxmlEnum_FontStyle::mBiMap(), mFontStyle);
  MuxmlReadFloatAttribute(a, "font-size", mFontSize);
  MuxmlReadEnumAttribute(a, "font-weight", TMuxmlEnum_FontWeight::mBiMap(), mFontWeight);
}

void CMuxmlFontAndColor::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  CMuxmlFont::ReadFromAttributes(a);
  // This record does not derive from CMuxmlXYColor and has a colour field of its own, so the
  // attribute is read here too.
  MuxmlReadIntAttribute(a, "color", mColor);
}

void CMuxmlLine::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  // The current value serves as the fallback, so an unknown keyword keeps it.
  if (const std::string* v = a.Find("line-shape")) mLineShape = TMuxmlEnum_LineShape::FromNSString(*v, mLineShape);
  MuxmlReadEnumAttribute(a, "line-type", TMuxmlEnum_LineType::mBiMap(), mLineType);
  MuxmlReadFloatAttribute(a, "dash-length", mDashLength);
  MuxmlReadFloatAttribute(a, "space-length", mSpaceLength);
}

void CMuxmlNotationEmptyPlacement::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  mExists = true;
  CMuxmlXYColor::ReadFromAttributes(a);
  CMuxmlFont::ReadFromAttributes(a);
  MuxmlReadEnumAttribute(a, "placement", TMuxmlEnum_AboveBelow::mBiMap(), mPlacement);
}

void CMuxmlArticulationEmptyLine::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  mExists = true;
  CMuxmlNotationEmptyPlacement::ReadFromAttributes(a);
  // The line attributes come from a second base that the placement reader does not reach.
  CMuxmlLine::ReadFromAttributes(a);
}

// Calls the colour and font readers directly and passes over the placement reader it inherits.
// That is why "placement" is not read, and why mExists has to be set here.
void CMuxmlFermata::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  mExists = true;
  CMuxmlXYColor::ReadFromAttributes(a);
  CMuxmlFont::ReadFromAttributes(a);
  MuxmlReadEnumAttribute(a, "type", TMuxmlEnum_UprightInverted::mBiMap(), mType);
}

void CMuxmlFermata::ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& a) {
  mExists = true;
  // The text is compared as it stands, without trimming, so "angled" with a space before it gives
  // Normal. The fallback is fixed: a second read does not keep the earlier shape.
  mShape = TMuxmlEnum_FermataShape::mBiMap().Lookup(text, TMuxmlEnum_FermataShape::Normal);
  ReadFromAttributes(a);
}

// Does not set mExists, unlike the fermata's reader; an accidental counts as present once its text
// has been read.
void CMuxmlAccidental::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  CMuxmlXYColor::ReadFromAttributes(a);
  CMuxmlFont::ReadFromAttributes(a);
  MuxmlReadEnumAttribute(a, "cautionary", TMuxmlEnum_YesNo::mBiMap(), mCautionary);
  MuxmlReadEnumAttribute(a, "editorial", TMuxmlEnum_YesNo::mBiMap(), mEditorial);
  MuxmlReadEnumAttribute(a, "parentheses", TMuxmlEnum_YesNo::mBiMap(), mParentheses);
  MuxmlReadEnumAttribute(a, "bracket", TMuxmlEnum_YesNo::mBiMap(), mBracket);
}

void CMuxmlAccidental::ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& a) {
  mExists = true;
  // An unknown text still leaves mExists true, with the value NotGiven, so both fields are needed
  // to tell a missing accidental from one that was not recognised.
  mValue = TMuxmlEnum_Accidental::mBiMap().Lookup(text, TMuxmlEnum_Accidental::NotGiven);
  ReadFromAttributes(a);
}

void CMuxmlStem::ReadFromAttributes(const TMuxmlAttributeDict& a) { CMuxmlXYColor::ReadFromAttributes(a); }

void CMuxmlStem::ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& a) {
  mExists = true;
  // An unknown text gives the same value as an explicit "none".
  mValue = TMuxmlEnum_Stem::mBiMap().Lookup(text, TMuxmlEnum_Stem::None);
  CMuxmlXYColor::ReadFromAttributes(a);
}

void CMuxmlGraphicalNoteType::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  if (const std::string* v = a.Find("size")) mSize = TMuxmlEnum_SymbolSize::FromNSString(*v, mSize);
}

void CMuxmlGraphicalNoteType::ReadFromFoundCharactersAndAttributes(std::string_view text,
                                                                   const TMuxmlAttributeDict& a) {
  mExists = true;
  // An unknown text replaces any earlier value with quarter, whereas "size" below keeps its old
  // value when unknown.
  mValue = TMuxmlEnum_NoteTypeValue::FromString(text);
  ReadFromAttributes(a);
}

// The tuplet parts have no mExists flag: a number of 0 may mean that nothing was read.
void CMuxmlTupletNumber::ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& a) {
  mTupletNumber = MuxmlIntOfText(text);
  CMuxmlFontAndColor::ReadFromAttributes(a);
}

void CMuxmlTupletType::ReadFromFoundCharactersAndAttributes(std::string_view text, const TMuxmlAttributeDict& a) {
  mTupletType = TMuxmlEnum_NoteTypeValue::FromString(text);
  CMuxmlFontAndColor::ReadFromAttributes(a);
}

// Nothing is counted here; a further dot read into the same record overwrites the font and colour
// of the one before.
void CMuxmlTupletDot::ReadFromFoundCharactersAndAttributes(std::string_view, const TMuxmlAttributeDict& a) {
  CMuxmlFontAndColor::ReadFromAttributes(a);
}

// Fills the tuplet's own fields; mTupletActual and mTupletNormal are filled through the readers of
// their parts. With no attributes mType stays 0, which is neither start nor stop.
void CMuxmlTuplet::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  CMuxmlXY::ReadFromAttributes(a);
  MuxmlReadEnumAttribute(a, "type", TMuxmlEnum_StartStop::mBiMap(), mType);
  MuxmlReadIntAttribute(a, "number", mNumber);
  // Without the attribute the default 0 stands, which means yes in this table.
  if (const std::string* v = a.Find("bracket")) mBracket = TMuxmlEnum_YesNo::FromNSString(*v, mBracket);
  if (const std::string* v = a.Find("show-number")) mShowNumber = TMuxmlEnum_ShowTuplet::FromNSString(*v, mShowNumber);
  // "show-type" shares the keyword table of "show-number" but goes to its own field, so a tuplet
  // can show its number and hide its note type.
  if (const std::string* v = a.Find("show-type")) mShowTuplet = TMuxmlEnum_ShowTuplet::FromNSString(*v, mShowTuplet);
  if (const std::string* v = a.Find("line-shape")) mLineShape = TMuxmlEnum_LineShape::FromNSString(*v, mLineShape);
  if (const std::string* v = a.Find("placement")) mPlacement = TMuxmlEnum_AboveBelow::FromNSString(*v, mPlacement);
}

void CMuxmlTuplet::ReadFromFoundCharactersAndAttributes(std::string_view, const TMuxmlAttributeDict& a) {
  ReadFromAttributes(a);
}

}  // namespace tessaloom
