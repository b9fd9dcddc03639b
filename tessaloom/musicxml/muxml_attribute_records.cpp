/*
 * Fills the records of a measure's attributes from MusicXML and derives a bar length and two keys
 * from them. Attribute values arrive through ReadFromAttributes, which leaves a field as it was
 * when its attribute is absent; a time signature's beats come separately through
 * SetElementFromString, one child element at a time. Both must be in before the bar length means
 * anything. The sounding key builds on the written key, so fifths, mode and the part's
 * transposition must be set before it is asked for.
 */
#include "tessaloom/musicxml/muxml_attribute_records.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "tessaloom/musicxml/muxml_enum.h"
#include "tessaloom/musicxml/xpath_values.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {
namespace {

// Folds the modes into the two kinds a key signature knows. The mode's own root is not kept: D
// dorian with 0 fifths is handed on as a minor key of 0 signs. "none" and numbers outside the
// enumeration count as major.
TSignKeyTypeNoUndef KindOfMode(std::int32_t mode) {
  switch (mode) {
    case TMuxmlEnum_SignKeyMode::Minor:
    case TMuxmlEnum_SignKeyMode::Dorian:
    case TMuxmlEnum_SignKeyMode::Phrygian:
    case TMuxmlEnum_SignKeyMode::Aeolian:
    case TMuxmlEnum_SignKeyMode::Locrian:
      return TSignKeyTypeNoUndef::Minor;
    default:
      return TSignKeyTypeNoUndef::Major;
  }
}

}  // namespace

// ---------------------------------------------------------------- transpose

void CMuxmlTranspose::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  mHasBeenReadFromXML = true;
  MuxmlReadStaffNumberAttribute(a, "number", mStaffNumber);
}

void CMuxmlTranspose::ReadFromXMLElement(const platform::XmlNode& transpose) {
  // The queries are built on the first call and shared by later ones. ".//" matches descendants at
  // any depth, not just direct children.
  static const XPathQuery kDiatonic(".//diatonic");
  static const XPathQuery kChromatic(".//chromatic");
  static const XPathQuery kOctaveChange(".//octave-change");
  static const XPathQuery kDouble(".//double");
  mHasBeenReadFromXML = true;
  if (const std::optional<std::string> number = transpose.Attribute("number")) {
    // Passing through a signed 64-bit value extends the sign, so -1 turns into 2^64 - 1.
    mStaffNumber = static_cast<std::uint64_t>(static_cast<std::int64_t>(MuxmlIntOfText(*number)));
  }
  mDiatonic = IntValueForXPath(transpose, kDiatonic, mDiatonic);
  const double chromatic = DoubleValueForXPath(transpose, kChromatic, mChromatic);
  // Converting a double beyond the range of float is undefined, so 1e300 is first cut to FLT_MAX.
  // NaN fails both comparisons and stays NaN.
  mChromatic = chromatic > FLT_MAX ? FLT_MAX : (chromatic < -FLT_MAX ? -FLT_MAX : static_cast<float>(chromatic));
  mOctaveChange = IntValueForXPath(transpose, kOctaveChange, mOctaveChange);
  // Unlike the three amounts above, this is assigned outright: reading an element without the
  // child sets it back to false.
  mDouble = static_cast<bool>(XMLElementForXPath(transpose, kDouble));
}

// Compares field by field, the first difference deciding: staff 1 with chromatic 5 comes before
// staff 2 with chromatic -3. Records that differ just in position count as equivalent, so a
// std::set would keep one of them.
bool CMuxmlTranspose::operator<(const CMuxmlTranspose& o) const {
  return std::tie(mStaffNumber, mDiatonic, mChromatic, mOctaveChange, mDouble) <
         std::tie(o.mStaffNumber, o.mDiatonic, o.mChromatic, o.mOctaveChange, o.mDouble);
}

// ---------------------------------------------------------------- time

void CMuxmlSignTime::Reset() {
  *this = CMuxmlSignTime();
  // Has to follow the assignment, which leaves 0/0. That assignment also empties the compound
  // list, to which SetElementFromString appends.
  mNomAkaBeats = 4;
  mDenomAkaBeatTypeAsInt = 4;
}

void CMuxmlSignTime::SetElementFromString(std::string_view elementName, std::string_view text) {
  if (elementName.empty()) return;
  if (elementName == "senza-misura") {
    mSenzaMisura = true;
  } else if (elementName == "beats") {
    if (text.find('+') != std::string_view::npos) {
      // The sum wraps as 32-bit arithmetic does, without overflow in between.
      std::uint32_t sum = 0;
      // For "3+2+3" start goes 0, 2, 4, the pieces are 3, 2, 3 and the sum is 8. A trailing plus
      // still yields a last piece, of empty text.
      for (std::size_t start = 0;;) {
        const std::size_t plus = text.find('+', start);
        const std::int32_t piece =
            static_cast<std::int32_t>(MuxmlInt64OfText(text.substr(start, plus == std::string_view::npos ? text.npos : plus - start)));
        mCompoundNomsAkaBeats.push_back(piece);
        sum += static_cast<std::uint32_t>(piece);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
      mNomAkaBeats = static_cast<std::int32_t>(sum);
    } else {
      mNomAkaBeats = static_cast<std::int32_t>(MuxmlInt64OfText(text));
    }
  } else if (elementName == "beat-type") {
    mDenomAkaBeatTypeAsInt = static_cast<std::int32_t>(MuxmlInt64OfText(text));
  }
}

double CMuxmlSignTime::BarLengthFromDivisisionsPQNAsDuration(int divisionsPerQuarter) const {
  // The factor 4.0 makes the product a double before anything is multiplied or divided, so
  // fractions survive: 2 divisions in 6/8 give 2 * 24 / 8 = 6, and 1 division in 3/8 gives 1.5.
  return divisionsPerQuarter * (4.0 * mNomAkaBeats) / mDenomAkaBeatTypeAsInt;
}

void CMuxmlSignTime::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  // This reader hides those of both bases, and none is virtual, so each base has to be called by
  // name.
  CMuxmlXYColor::ReadFromAttributes(a);
  CMuxmlFont::ReadFromAttributes(a);
  MuxmlReadTextAttribute(a, "symbol", mSymbol);
  MuxmlReadStaffNumberAttribute(a, "number", mStaffNumber);
  MuxmlReadEnumAttribute(a, "print-object", TMuxmlEnum_YesNo::mBiMap(), mPrintObject);
}

// ---------------------------------------------------------------- key

void CMuxmlSignKey::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  CMuxmlXYColor::ReadFromAttributes(a);
  CMuxmlFont::ReadFromAttributes(a);
  MuxmlReadStaffNumberAttribute(a, "number", mStaffNumber);
  MuxmlReadEnumAttribute(a, "print-object", TMuxmlEnum_YesNo::mBiMap(), mPrintObject);
}

CSignKeyHeavy CMuxmlSignKey::ConvertToCSignKeyTransposedPitch() const {
  CSignKeyHeavy key;
  key.SetFromSignsCountAndType(mFifths, KindOfMode(mMode));
  return key;
}

CSignKeyHeavy CMuxmlSignKey::ConvertToCSignKeySoundingPitch() const {
  CSignKeyHeavy key = ConvertToCSignKeyTransposedPitch();
  const long root = key.RootNote().mNoteNr;
  const int k = KeyNrReducedModulo12(root);
  // The fraction is cut after the addition: 2 with -0.5 gives 1.5, then 1. The octave change is
  // left out, since it cannot alter which key results.
  const std::int32_t x = MuxmlTruncToInt32(static_cast<float>(k) + mPartTransposeAtSignKey.mChromatic);
  // The sum can leave the range 0 to 11, so it is reduced again: 11 moved by 3 gives 14, which
  // becomes 2.
  const int moved = KeyNrReducedModulo12(x);
  key.mRootNote.mNoteNr = moved;
  // The spelling copied from the written key belongs to the old root, so the note number must
  // change before these calls work it out anew. An undefined spelling skips this first step.
  if (key.mRootNote.mEnh != TEnh_Undef) key.mRootNote.MakeSensefulEnhAssumingCMajor();
  key.CalcEnh();
  key.SetRootNoteEnhWithLeastSigns();
  return key;
}

// ---------------------------------------------------------------- clef, measure

void CMuxmlClef::ReadFromAttributes(const TMuxmlAttributeDict& a) {
  // Sign, staff line and octave change are not attributes of a clef and keep their values here.
  CMuxmlXYColor::ReadFromAttributes(a);
  CMuxmlFont::ReadFromAttributes(a);
  MuxmlReadStaffNumberAttribute(a, "number", mStaffNumber);
  MuxmlReadEnumAttribute(a, "print-object", TMuxmlEnum_YesNo::mBiMap(), mPrintObject);
  MuxmlReadEnumAttribute(a, "additional", TMuxmlEnum_YesNo::mBiMap(), mAdditional);
  if (const std::string* v = a.Find("size")) mSize = TMuxmlEnum_SymbolSize::FromNSString(*v, mSize);
  MuxmlReadEnumAttribute(a, "after-barline", TMuxmlEnum_YesNo::mBiMap(), mAfterBarline);
}

// The number stays text, so one such as "12a" survives; without the attribute mNumber remains
// kNumber_Undef.
void CMuxmlMeasure::ReadFromAttributes(const TMuxmlAttributeDict& a) { MuxmlReadTextAttribute(a, "number", mNumber); }

}  // namespace tessaloom
