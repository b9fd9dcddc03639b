// The records of a measure's attributes and its frame: transposition, time
// and key signature, clef, the measure itself and tempo changes. Positions
// are MIDI ticks from the start of the part, kMuxmlUndefInt when not set;
// durations count MusicXML divisions.
//
//   CMuxmlSignTime time;                    // 0/0
//   time.Reset();                           // 4/4
//   time.SetElementFromString("beats", "3+2");  // beats 5, compound {3, 2}
//   CMuxmlSignKey key;
//   key.mFifths = 2;                        // D major
//   key.mPartTransposeAtSignKey.mChromatic = -2;
//   key.ConvertToCSignKeySoundingPitch();   // C major
#ifndef TESSALOOM_MUSICXML_MUXML_ATTRIBUTE_RECORDS_H_
#define TESSALOOM_MUSICXML_MUXML_ATTRIBUTE_RECORDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/musicxml/muxml_notations.h"
#include "tessaloom/musicxml/muxml_text.h"
#include "tessaloom/platform/xml_tree.h"
#include "tessaloom/theory/sign_key_heavy.h"

namespace tessaloom {

// A transposition (a `transpose` element). The default record is the
// default transposition: nothing read, every amount 0.
struct CMuxmlTranspose {
  bool mHasBeenReadFromXML = false;
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::uint64_t mStaffNumber = 0;  // 0: not given
  std::int32_t mDiatonic = 0;
  float mChromatic = 0.0f;         // semitones
  std::int32_t mOctaveChange = 0;
  bool mDouble = false;

  // Marks the record as read and takes the staff from "number".
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The same from a `transpose` element of the tree, with its diatonic,
  // chromatic and octave-change children (each unchanged when absent) and
  // whether it has a `double` child.
  void ReadFromXMLElement(const platform::XmlNode& transpose);

  // Orders by staff, diatonic, chromatic, octave change, doubling; whether
  // it was read and where take no part.
  bool operator<(const CMuxmlTranspose& other) const;
};

// A time signature (a `time` element).
struct CMuxmlSignTime : CMuxmlXYColor, CMuxmlFont {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::uint64_t mStaffNumber = 0;
  std::int32_t mPrintObject = 0;  // TMuxmlEnum_YesNo
  std::string mSymbol;
  std::int32_t mNomAkaBeats = 0;
  std::vector<std::int32_t> mCompoundNomsAkaBeats;  // 3+2 gives {3, 2}
  std::int32_t mDenomAkaBeatTypeAsInt = 0;
  bool mSenzaMisura = false;

  // Every field back to its default, but 4 beats of beat type 4.
  void Reset();
  // One child of `time`: "beats" (a text with "+" is split and its parts
  // appended to the compound list, which is not emptied; beats become their
  // sum), "beat-type", "senza-misura"; any other name changes nothing.
  void SetElementFromString(std::string_view elementName, std::string_view text);
  // divisionsPerQuarter × 4 × beats / beat type, in double arithmetic (a beat
  // type 0 gives an infinite or NaN result).
  double BarLengthFromDivisisionsPQNAsDuration(int divisionsPerQuarter) const;
  // Position, colour, font, "symbol", "number", "print-object".
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

// A key signature (a `key` element).
struct CMuxmlSignKey : CMuxmlXYColor, CMuxmlFont {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::uint64_t mStaffNumber = 0;
  std::int32_t mPrintObject = 0;  // TMuxmlEnum_YesNo
  std::int32_t mFifths = 0;       // negative: flats
  std::int32_t mMode = 0;         // TMuxmlEnum_SignKeyMode
  // The part's transposition in force at this key.
  CMuxmlTranspose mPartTransposeAtSignKey;

  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
  // The written key: the major or minor key signature of mFifths (minor for
  // minor, dorian, phrygian, aeolian, locrian; major otherwise).
  CSignKeyHeavy ConvertToCSignKeyTransposedPitch() const;
  // The sounding key: the written root moved by the transposition's
  // chromatic steps, respelled with the fewest accidentals.
  CSignKeyHeavy ConvertToCSignKeySoundingPitch() const;
};

// A clef (a `clef` element).
struct CMuxmlClef : CMuxmlXYColor, CMuxmlFont {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::uint64_t mStaffNumber = 0;
  std::int32_t mPrintObject = 0;   // TMuxmlEnum_YesNo
  std::int32_t mAdditional = 1;    // no
  std::int32_t mSize = 0;          // TMuxmlEnum_SymbolSize
  std::int32_t mAfterBarline = 1;  // no
  std::int32_t mSign = 6;          // TMuxmlEnum_ClefSign, none
  std::int32_t mStaffLine = 0;
  std::int32_t mClefOctaveChange = 0;
  platform::XmlWeakNode mStaffDetailsXML;

  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

// One measure.
struct CMuxmlMeasure {
  // The number of a measure whose start tag gives none.
  static constexpr std::string_view kNumber_Undef = "_Undef";

  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;  // bar start
  std::int32_t mEndPositionAsMidiTicks = kMuxmlUndefInt;
  platform::XmlWeakNode mMeasureXML;
  std::string mNumber = std::string(kNumber_Undef);
  std::uint64_t mDivisions = 0;
  std::uint64_t mStaves = 0;
  std::uint64_t mInstruments = 0;
  std::vector<platform::XmlNode> mBarlineXMLs;

  // "number".
  void ReadFromAttributes(const TMuxmlAttributeDict& attributes);
};

// The tempo of a `sound` element at its position.
struct CMuxmlTempoChange {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  float mTempo = 0.0f;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUXML_ATTRIBUTE_RECORDS_H_
