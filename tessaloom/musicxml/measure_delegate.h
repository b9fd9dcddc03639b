// The delegate of one `measure`. It fixes the bar's start, finds an
// incomplete first bar, reads the measure's attributes (divisions, key,
// time, staves, instruments, clef, transposition), follows backup and
// forward, hands each `note` to a note delegate and each `sound` to a sound
// delegate, reports directions, and at its end tag ends the bar where the
// time signature says and reports the measure.
//
// A time signature without beats or beat type (below 1) cannot place the
// bar end: the bar then ends at the furthest tick reached, never before its
// start, and an incomplete first bar gets no shift.
#ifndef TESSALOOM_MUSICXML_MEASURE_DELEGATE_H_
#define TESSALOOM_MUSICXML_MEASURE_DELEGATE_H_

#include <cstdint>

#include "tessaloom/musicxml/recursive_delegate.h"

namespace tessaloom {

class XMLParserDelegate_RecursiveMuxml_Measure : public XMLParserDelegate_RecursiveMuxml {
 public:
  void didStartMyElement(MusicXmlEventParser& parser, std::string_view elementName,
                         const TMuxmlAttributeDict& attributes) override;
  void didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                       const TMuxmlAttributeDict& attributes) override;
  void foundCharacters(MusicXmlEventParser& parser, std::string_view text) override;
  void didEndElement(MusicXmlEventParser& parser, std::string_view elementName) override;

  void encounteredMeasureStart(const TMuxmlAttributeDict& attributes);
  void encounteredMeasureEnd();
  void encounteredSignTime();
  void encounteredSignKey();
  void encounteredClef();
  void encounteredTranspose();
  void encounteredDirection();

  // The divisions by which the first bar falls short of its time signature.
  void _encounteredMeasureStart_detectIncompleteFirstBar();
  // Bar length in divisions of the score's first time signature (4/4 when
  // there is none; 0 when its beats or beat type are below 1).
  std::int32_t _encounteredMeasureStart_detectIncompleteFirstBar_barLengthOfFirstSignTimeAsDuration();
  // The measure's direct notes (not chord notes), forwards and backups
  // summed, in divisions.
  std::int32_t _findMaxPosInCurrentPartMeasureAsDuration() const;

  CMuxmlMeasure EncounteredMeasure;
  CMuxmlSignTime EncounteredSignTime;
  CMuxmlSignKey EncounteredSignKey;
  CMuxmlClef EncounteredClef;
  CMuxmlTranspose EncounteredTranspose;

 private:
  void ReadAttributeText(MusicXmlEventParser& parser, std::string_view text);
  void ReadDivisions(MusicXmlEventParser& parser, std::string_view text);
};

// The delegate of one `sound`: reports its tempo. Its text goes to the
// measure, as the base delegate passes it on.
class XMLParserDelegate_RecursiveMuxml_Sound : public XMLParserDelegate_RecursiveMuxml {
 public:
  void didStartMyElement(MusicXmlEventParser& parser, std::string_view elementName,
                         const TMuxmlAttributeDict& attributes) override;
  void didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                       const TMuxmlAttributeDict& attributes) override;
  void didEndElement(MusicXmlEventParser& parser, std::string_view elementName) override;

  void encounteredTempoChange(float tempo);
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MEASURE_DELEGATE_H_
