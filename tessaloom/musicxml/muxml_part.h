// The records of a part: its score instruments and names (sent at the part's
// start) and what was gathered over the part (sent at its end).
//
//   part.FindBestPartName();  // part-name-display, part-name, abbreviations,
//                             // else the first instrument's name
#ifndef TESSALOOM_MUSICXML_MUXML_PART_H_
#define TESSALOOM_MUSICXML_MUXML_PART_H_

#include <boost/rational.hpp>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/musicxml/muxml_attribute_records.h"
#include "tessaloom/musicxml/muxml_text.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

// One `score-instrument` of the part list.
struct CMuxmlScoreInstrument {
  std::string mID;
  std::string mInstrumentName;
  std::string mInstrumentAbbreviation;
  std::string mInstrumentSound;  // lower-cased when read
  platform::XmlWeakNode mScoreInstrumentXML;

  // The sound up to its first ".", lower-cased ("strings.violin" gives
  // "strings"); empty without a ".".
  std::string InstSoundGroup() const;
  bool InstSoundGroupIsStrings() const;
  bool InstSoundGroupIsPitchedPrc() const;
  // Contains "percussion": pitched percussion answers too.
  bool InstSoundGroupIsPrc() const;
  // The first non-empty of sound, name and abbreviation.
  std::string InstSoundAndIfNotExistsYieldToBest() const;
};

struct CMuxmlScoreInstruments : std::vector<CMuxmlScoreInstrument> {
  // The first instrument whose id equals `id`; end() when none does.
  const_iterator FindForID(const std::string& id) const;
  // The first whose name or abbreviation equals `text`.
  const_iterator FindByInstNameOrAbbrevation(const std::string& text) const;
};

// One `part`, sent at its start.
struct CMuxmlPart {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::int32_t mScoreInstrumentCount = 0;
  std::string mID;
  std::string mPartName;
  std::string mPartNameDisplay;
  std::string mPartAbbreviation;
  std::string mPartAbbreviationDisplay;
  CMuxmlScoreInstruments mScoreInstruments;
  bool mHasStringsInstrument = false;
  platform::XmlWeakNode mPartXML;

  // The first non-empty of the name display, name, abbreviation display and
  // abbreviation; else of each instrument's name, abbreviation and sound;
  // else empty.
  std::string FindBestPartName() const;
};

// Values at tick positions, in order, with an end position.
template <class T>
struct CPositionedInfo : std::vector<std::pair<std::int32_t, T>> {
  std::int32_t mEndPosition = kMuxmlUndefInt;
};

// Notes counted per transposition (transpositions compared without their
// position).
struct CTransposeNoteCounts : std::map<CMuxmlTranspose, std::int32_t> {
  // The count of an equal transposition, entered with 0 when absent.
  std::int32_t& CountFor(const CMuxmlTranspose& transpose);
  // The transposition with the most notes (the first in order on a tie);
  // the default transposition for an empty map.
  CMuxmlTranspose TransposeWithMostNotes() const;
};

// Fractions of a whole note, in lowest terms.
using TMuxmlWholeNoteFraction = boost::rational<unsigned long>;

// What one part gathered, sent at its end.
struct CMuxmlPartGatheredInfo {
  std::int32_t mPartEndPosAsMidiTicks = kMuxmlUndefInt;
  std::vector<CMuxmlClef> mClefs;
  CPositionedInfo<std::int32_t> mPositionedStaves;  // bar start, staff count
  std::set<std::int32_t> mFoundVoices;
  // In-bar positions and lengths of the plain and triplet notes.
  std::set<TMuxmlWholeNoteFraction> mFoundBinaryAndTripletNotePosInBarAsDurDiv;
  std::set<TMuxmlWholeNoteFraction> mFoundBinaryAndTripletNoteLengthsAsDurDiv;
  CTransposeNoteCounts mFoundTransposeNoteCounts;
  std::int64_t mLowestNoteNr = -1;
  std::int64_t mHighestNoteNr = -1;

  // Two staves at the start and, at one position, an F clef on line 4 and a
  // G clef on line 2 (in either order) as the first two clefs.
  bool IsPianoPartAtBegin() const;
};

// Sent at the document start.
struct TMuxmlProgressBarInfo {
  std::int32_t mScorePartCount = 0;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUXML_PART_H_
