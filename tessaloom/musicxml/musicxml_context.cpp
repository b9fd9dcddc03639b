/*
 * Tracks one part's position both in MIDI ticks and in divisions within the bar, and turns file
 * values into ticks and velocities. A conversion uses the divisions in force at that moment, so a
 * new divisions value has to be read before the durations that follow it. An advance takes both
 * units; the tick position is clamped, while the in-bar count may go negative.
 */
#include "tessaloom/musicxml/musicxml_context.h"

#include <climits>

#include "tessaloom/musicxml/xpath_values.h"

namespace tessaloom {
namespace {

// The running indices start at -1, which gives the null node; the sign test must come before the
// cast to an unsigned size.
platform::XmlNode At(const std::vector<platform::XmlNode>& nodes, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return {};
  return nodes[static_cast<std::size_t>(index)];
}

}  // namespace

// The member initialisers are the start values of a part.
MusicXmlContext::MusicXmlContext() = default;

MusicXmlContext::MusicXmlContext(std::int32_t ticksPerQuarter) : TicksPerQuarter(ticksPerQuarter) {}

void MusicXmlContext::resetCurrentPartMembers() {
  // Copied out first because the assignment below replaces the whole object, element lists and
  // pending ties included.
  const std::int32_t ticks = TicksPerQuarter;
  *this = MusicXmlContext(ticks);
}

void MusicXmlContext::UpdateCurrentDivisionsPQNFromXmlElement(const platform::XmlNode& element) {
  static const XPathQuery kDivisions(".//divisions");
  const platform::XmlNode divisions = kDivisions.First(element);
  if (!divisions) return;
  CurrentDivisionsPQN = static_cast<std::uint64_t>(static_cast<std::int64_t>(MuxmlIntOfText(divisions.StringValue())));
}

std::int32_t MusicXmlContext::ConvertMuxmlDurationToMidiTicks(std::int32_t duration) const {
  // This test precedes the marker test, so without a usable resolution even an undefined duration
  // gives 0.
  if (TicksPerQuarter < 1 || CurrentDivisionsPQN == 0) return 0;
  if (duration == kMuxmlUndefInt) return kMuxmlUndefInt;
  const std::int64_t product = static_cast<std::int64_t>(TicksPerQuarter) * duration;
  // |product| < 2^62: a divisor beyond INT64_MAX (a negative count widened)
  // gives 0, as the exact quotient does.
  if (CurrentDivisionsPQN > static_cast<std::uint64_t>(INT64_MAX)) return 0;
  // With 960 ticks per quarter and 7 divisions, a duration of 1 gives 137 and -1 gives -137.
  return MuxmlClampToInt32(product / static_cast<std::int64_t>(CurrentDivisionsPQN));
}

std::uint8_t MusicXmlContext::ConvertMuxmlDynamicsToMidiVelocity(std::int32_t percent) const {
  if (percent < 0) return 255;
  const std::int64_t p = static_cast<std::int64_t>(percent) * 90;
  // Percent 0 and 1 end here, since a MIDI note-on with velocity 0 means note-off; 100 gives 90,
  // and 142 or more gives 127.
  if (p < 100) return 1;
  return static_cast<std::uint8_t>(p / 100 > 127 ? 127 : p / 100);
}

std::uint8_t MusicXmlContext::ConvertMuxmlDynamicsToMidiRelVelocity(std::int32_t percent) const {
  if (percent < 0) return 255;
  const std::int64_t v = static_cast<std::int64_t>(percent) * 90 / 100;
  return static_cast<std::uint8_t>(v > 127 ? 127 : v);
}

void MusicXmlContext::AdvanceCurrentPosEvenBeforeBarStartByMidiTicks(std::int32_t ticks, std::int32_t duration) {
  LastPosAsMidiTicks = CurrentPosAsMidiTicks;
  const std::int64_t moved = static_cast<std::int64_t>(CurrentPosAsMidiTicks) + ticks;
  CurrentPosAsMidiTicks = moved < 0 ? 0 : MuxmlClampToInt32(moved);
  // The furthest position only grows here, so a backup leaves it in place.
  if (CurrentPosAsMidiTicks > MaxCurrentPosAsMidiTicks) MaxCurrentPosAsMidiTicks = CurrentPosAsMidiTicks;
  // An int64 in-bar count cannot be carried past its range by 32-bit steps
  // of any real file; saturate all the same.
  if (duration > 0 && CurrentPosInBarAsDuration > INT64_MAX - duration) {
    CurrentPosInBarAsDuration = INT64_MAX;
  } else if (duration < 0 && CurrentPosInBarAsDuration < INT64_MIN - duration) {
    CurrentPosInBarAsDuration = INT64_MIN;
  } else {
    CurrentPosInBarAsDuration += duration;
  }
}

void MusicXmlContext::AdvanceCurrentPosByMidiTicks(std::int32_t ticks, std::int32_t duration) {
  AdvanceCurrentPosEvenBeforeBarStartByMidiTicks(ticks, duration);
  // With the bar starting at 3840, a step of -960 from 4000 lands on 3040 and is raised to 3840;
  // the in-bar count keeps the full step.
  if (CurrentPosAsMidiTicks < CurrentBarStartAsMidiTicks) CurrentPosAsMidiTicks = CurrentBarStartAsMidiTicks;
  if (CurrentPosAsMidiTicks > MaxCurrentPosAsMidiTicks) MaxCurrentPosAsMidiTicks = CurrentPosAsMidiTicks;
}

platform::XmlNode MusicXmlContext::CurrentPartMeasureXML() const {
  return At(CurrentPartMeasuresXMLs, CurrentPartMeasuresXMLIx);
}

platform::XmlNode MusicXmlContext::CurrentPartMeasureNoteXMLs() const {
  return At(CurrentPartMeasureNotesXMLs, CurrentPartMeasureNotesXMLIx);
}

platform::XmlNode MusicXmlContext::CurrentPartMeasureDirectionXML() const {
  return At(CurrentPartMeasureDirectionsXMLs, CurrentPartMeasureDirectionsXMLIx);
}

}  // namespace tessaloom
