// MusicXmlContext: the state of one score import that its delegates share:
// the current records of the part being read, pending ties, the part's
// elements in the loaded score with running indices, and the running
// positions in MIDI ticks and MusicXML divisions. It converts durations and
// dynamics and advances the position.
//
//   MusicXmlContext context(960);
//   context.CurrentDivisionsPQN = 2;
//   context.ConvertMuxmlDurationToMidiTicks(3);  // 1440
//
// Arithmetic is done in 64 bits and clamped into the 32-bit fields, never
// onto the undefined marker: 1000000 divisions per quarter and a whole note
// of 4000000 give 3840 ticks.
#ifndef TESSALOOM_MUSICXML_MUSICXML_CONTEXT_H_
#define TESSALOOM_MUSICXML_MUSICXML_CONTEXT_H_

#include <cstdint>
#include <vector>

#include "tessaloom/musicxml/muxml_attribute_records.h"
#include "tessaloom/musicxml/muxml_note.h"
#include "tessaloom/musicxml/muxml_part.h"
#include "tessaloom/musicxml/positioned_xml_element.h"
#include "tessaloom/musicxml/tie_pending.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

// Dynamics for velocities. The import fills none: its velocity rule is the
// note delegate's.
struct CVelocityFromDynamicsEl {
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  float mDynamics = -1.0f;
};

struct CVelocityFromDynamics : std::vector<CVelocityFromDynamicsEl> {
  // Changes nothing.
  void Update(const CPositionedXMLElement&) {}
  // 90 for every note.
  std::uint8_t VelocityForNote(const CMuxmlNote&) const { return 90; }
};

class MusicXmlContext {
 public:
  // TicksPerQuarter 0.
  MusicXmlContext();
  explicit MusicXmlContext(std::int32_t ticksPerQuarter);

  // Every field back to its start value; TicksPerQuarter stays.
  void resetCurrentPartMembers();

  // The first `divisions` below the element, in document order, decides;
  // without one the divisions stay. The value is widened with its sign.
  void UpdateCurrentDivisionsPQNFromXmlElement(const platform::XmlNode& element);
  // TicksPerQuarter × duration / divisions, truncated toward zero; 0 for a
  // resolution below 1 or divisions 0; the undefined marker stays.
  std::int32_t ConvertMuxmlDurationToMidiTicks(std::int32_t duration) const;
  // Dynamics in percent of forte (velocity 90): 255 below 0, else 1..127.
  std::uint8_t ConvertMuxmlDynamicsToMidiVelocity(std::int32_t percent) const;
  // Release velocity: 255 below 0, else 0..127.
  std::uint8_t ConvertMuxmlDynamicsToMidiRelVelocity(std::int32_t percent) const;
  // Moves the position by `ticks` (not below 0) and the in-bar position by
  // `duration`; the position before the move is kept in LastPosAsMidiTicks.
  void AdvanceCurrentPosEvenBeforeBarStartByMidiTicks(std::int32_t ticks, std::int32_t duration);
  // The same, but not before the start of the current bar.
  void AdvanceCurrentPosByMidiTicks(std::int32_t ticks, std::int32_t duration);

  // The elements at the current indices, or the null node.
  platform::XmlNode CurrentPartMeasureXML() const;
  platform::XmlNode CurrentPartMeasureNoteXMLs() const;
  platform::XmlNode CurrentPartMeasureDirectionXML() const;

  CMuxmlPartGatheredInfo mCurrentPartGatheredInfo;
  CMuxmlMeasure CurrentMeasure;
  CMuxmlSignTime CurrentSignTime;
  CMuxmlSignKey CurrentSignKey;
  CMuxmlClef CurrentClef;
  CMuxmlTranspose CurrentTranspose;
  CMuxmlNote CurrentFirstChordNote;
  CTiePendingInfos TiePendingInfos;
  CVelocityFromDynamics VelocityFromDynamics;
  bool InXMLElementBackup = false;
  bool InXMLElementForward = false;
  bool InXMLElementSound = false;
  std::uint8_t CurrentMidiChannel = 0;
  std::int32_t TicksPerQuarter = 0;
  std::int32_t CurrentPartMeasuresXMLIx = -1;
  std::int32_t CurrentPartMeasureNotesXMLIx = -1;
  std::int32_t CurrentPartMeasureDirectionsXMLIx = -1;
  std::int32_t CurrentPosAsMidiTicks = 0;
  std::int32_t ShiftNotePosInIncompleteFirstBarAsDuration = 0;
  std::int32_t LastPosAsMidiTicks = 0;
  std::int32_t MaxCurrentPosAsMidiTicks = 0;
  std::int32_t CurrentBarStartAsMidiTicks = 0;
  std::int32_t CurrentPartMeasureCount = 0;
  std::uint64_t CurrentDivisionsPQN = 1;
  platform::XmlNode CurrentPartXML;
  std::vector<platform::XmlNode> CurrentPartMeasuresXMLs;
  std::vector<platform::XmlNode> CurrentPartMeasureNotesXMLs;
  std::vector<platform::XmlNode> CurrentPartMeasureDirectionsXMLs;
  // Signed: a backup or a tie join may take it below the bar's start.
  std::int64_t CurrentPosInBarAsDuration = 0;
  // Where the current chord's first note began (before any tie join); the
  // base of the chord's other notes.
  std::int32_t CurrentChordBasePosAsMidiTicks = 0;
  // Grace notes still to come after the current one before its main note;
  // -1 when not counted yet.
  std::int64_t GraceRunLeft = -1;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUSICXML_CONTEXT_H_
