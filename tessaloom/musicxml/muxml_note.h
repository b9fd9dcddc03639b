// CMuxmlNote: one note, rest or chord tone as the import reports it, with
// its pitch, its position and length in MIDI ticks, velocity, flags,
// notations and references to its elements in the loaded score.
//
//   CMuxmlPitch d4{TMuxmlEnum_Step::D, 0.0f, 4};
//   d4.ToNoteNrLarge(key);       // 62 (the key does not matter)
//   CMuxmlPitch{6, -1.0f, 3}.ToNoteNrLarge(key);  // B flat 3: 58
#ifndef TESSALOOM_MUSICXML_MUXML_NOTE_H_
#define TESSALOOM_MUSICXML_MUXML_NOTE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tessaloom/musicxml/muxml_attribute_records.h"
#include "tessaloom/musicxml/muxml_enum.h"
#include "tessaloom/musicxml/muxml_notations.h"
#include "tessaloom/platform/xml_tree.h"
#include "tessaloom/theory/enh.h"

namespace tessaloom {

// A `pitch` element.
struct CMuxmlPitch {
  std::int32_t mStep = -1;  // TMuxmlEnum_Step, C 0 .. B 6
  float mAlteration = 0.0f;  // semitones, may be fractional
  std::int32_t mOctave = 0;  // 4 holds middle C (note 60)

  // 12 × (octave + 1) + the step's semitone (C 0, D 2, E 4, F 5, G 7, A 9,
  // B 11), plus the alteration added in float and truncated toward zero;
  // not clamped (A9 is 129). -1 for a step outside 0..6. The key does not
  // change the result.
  std::int64_t ToNoteNrLarge(const CMuxmlSignKey& key) const;
  // The alteration rounded (halves away from zero) plus 2 when -2..2, else
  // 7 (undefined): 1.5 gives 4, 2.6 gives 7.
  TEnh AlterationToEnh() const;
  // The note's name with octave ("D3" for D4 = note 62), named with
  // CurrentChordNamePrefs.
  std::string ToString(const CMuxmlSignKey& key) const;
};

// An `unpitched` element, or a rest's display position.
struct CMuxmlUnpitched {
  std::int32_t mDisplayStep = -1;  // TMuxmlEnum_Step
  std::int32_t mDisplayOctave = 0;

  // The display step's natural note, altered as the written key's signature
  // alters that letter: F4 is 66 in G or D major, 65 in C major. -1 for a
  // step outside 0..6.
  std::int64_t ToNoteNrLarge(const CMuxmlSignKey& key) const;
};

struct CMuxmlNote {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::int32_t mLengthAsMidiTicks = kMuxmlUndefInt;
  std::int32_t mLengthAsDuration = kMuxmlUndefInt;  // divisions
  std::int32_t mPositionDisplayOffsetAsMidiTicks = kMuxmlUndefInt;  // `attack`
  std::int32_t mLengthDisplayOffsetAsMidiTicks = kMuxmlUndefInt;    // `release`
  std::uint8_t mMidiChannel = 255;  // 255: none
  std::int64_t mNoteNr = -1;        // 0..127, -1: none
  CMuxmlPitch mPitch;
  CMuxmlUnpitched mUnpitched;
  CMuxmlAccidental mAccidental;
  std::uint8_t mVelocity = 255;
  float mVelocityAsDynamics = -1.0f;  // percent; -1: none
  std::uint8_t mRelVelocity = 255;
  float mRelVelocityAsEndDynamics = -1.0f;
  std::int32_t mStaff = 0;  // 0: not given
  std::int32_t mVoice = 0;
  bool mIsGraceNote = false;
  bool mIsCueNote = false;
  bool mIsChordNote = false;
  std::int32_t mNoteType = 0;  // TMuxmlEnum_NoteType: 1 pitched, 2 unpitched, 3 rest
  CMuxmlGraphicalNoteType mGraphicalNoteType;
  std::int32_t mDots = 0;
  CMuxmlTimeModification mTimeModification;
  CMuxmlFermata mFermata;
  CMuxmlTuplet mTuplet;
  CMuxmlStem mStem;
  std::vector<TMuxmlEnum_StartStop::TType> mNoteTies;  // the `tie` elements in order
  CMuxmlAccent mAccent;
  CMuxmlBreathMark mBreathMark;
  CMuxmlCeasura mCaesura;
  CMuxmlDetachedLegato mDetachedLegato;
  CMuxmlDoit mDoit;
  CMuxmlFallOff mFallOff;
  CMuxmlPlop mPlop;
  CMuxmlScoop mScoop;
  CMuxmlStrongAccent mStrongAccent;
  CMuxmlTenuto mTenuto;
  CMuxmlStaccato mStaccato;
  CMuxmlStaccatissimo mStaccatissimo;
  platform::XmlNode mNoteXML;
  // Shared by the copies of a record, as the tie join relies on.
  std::shared_ptr<std::vector<platform::XmlNode>> mLyricXMLs;
  std::vector<platform::XmlNode> mNotationsXMLs;
  platform::XmlNode mNoteheadXML;
  platform::XmlNode mNoteheadTextXML;

  // Pitched: the pitch's note number; unpitched and rest: the display
  // position's; otherwise -1.
  std::int64_t ConvertToNoteNrLarge(const CMuxmlSignKey& key) const;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUXML_NOTE_H_
