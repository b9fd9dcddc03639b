// The delegate of one `part`. At the part's start tag it resets the import
// state, pairs the start tag with the score's part element of the same
// order, takes the part's divisions and measures, reports an invisible 4/4
// time signature when the first measure has none, and reports the part with
// the names and score instruments of its own score-part (found by id). It
// hands each `measure` to a measure delegate. At its end tag it reports any
// tie still held, then what was gathered over the part.
#ifndef TESSALOOM_MUSICXML_PART_DELEGATE_H_
#define TESSALOOM_MUSICXML_PART_DELEGATE_H_

#include <map>
#include <optional>
#include <string>

#include "tessaloom/musicxml/recursive_delegate.h"

namespace tessaloom {

class XMLParserDelegate_RecursiveMuxml_Part : public XMLParserDelegate_RecursiveMuxml {
 public:
  void didStartMyElement(MusicXmlEventParser& parser, std::string_view elementName,
                         const TMuxmlAttributeDict& attributes) override;
  void didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                       const TMuxmlAttributeDict& attributes) override;
  void foundCharacters(MusicXmlEventParser& parser, std::string_view text) override;
  void didEndElement(MusicXmlEventParser& parser, std::string_view elementName) override;

  void encounteredPartStart(const TMuxmlAttributeDict& attributes);
  void encounteredPartEnd();

  // Hooks of part-list elements met inside a part. A score-part start sets
  // CurrentPartID from its "id", its end empties it; the others do nothing.
  void visit_Start_ScorePart(const TMuxmlAttributeDict& attributes);
  void visit_Start_MidiDevice(const TMuxmlAttributeDict&) {}
  void visit_End_ScorePart() { CurrentPartID = std::string(); }
  void visit_End_MidiInstrument() {}
  void visit_End_ScoreInstrument() {}

  // The part's id, from its start tag; no value without one.
  std::optional<std::string> CurrentPartID;
  // Filled from outside only; the part record counts the entries of its id.
  std::multimap<std::string, void*> ScoreInstruments;
  std::map<std::string, void*> MidiInstruments;

 private:
  void _encounteredPartStart_setRootDelegateMusicXMLContext(const TMuxmlAttributeDict& attributes);
  void _encounteredPartStart_setupEncounteredPart(CMuxmlPart& part);
  void _encounteredPartStart_queryScoreToSetMembersOf(CMuxmlPart& part);
  void _encounteredPartStart_queryScoreInstrumentToSetMembersOf(CMuxmlPart& part);
  // The first score-part of the part list whose id is the part's.
  platform::XmlNode OwnScorePart() const;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_PART_DELEGATE_H_
