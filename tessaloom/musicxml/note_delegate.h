// The delegate of one `note`: reads the note into a CMuxmlNote and at its
// end tag places it: note number with the part's transposition, velocity,
// position and length in ticks, tied notes joined into one; it adds the
// note to the part's statistics, reports it and moves the position on.
//
// Placement: a chord note starts where its chord's first note began; grace
// notes take an eighth of a quarter each and lie just before their main
// note (k graces before a note at p at p - k·g .. p - g, not below 0), a
// chord grace at its first note's tick; cue notes take time like others. A
// tied chain is held until the note that stops it and reported once, from
// the chain's start to the stopping note's end; a held chain whose key meets
// a note without a tie stop, or that is still open at the part's end, is
// reported as it stands. A note without a duration is reported with the
// undefined length and moves nothing.
#ifndef TESSALOOM_MUSICXML_NOTE_DELEGATE_H_
#define TESSALOOM_MUSICXML_NOTE_DELEGATE_H_

#include <string>

#include "tessaloom/musicxml/recursive_delegate.h"

namespace tessaloom {

class XMLParserDelegate_RecursiveMuxml_Note : public XMLParserDelegate_RecursiveMuxml {
 public:
  void didStartMyElement(MusicXmlEventParser& parser, std::string_view elementName,
                         const TMuxmlAttributeDict& attributes) override;
  void didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                       const TMuxmlAttributeDict& attributes) override;
  void foundCharacters(MusicXmlEventParser& parser, std::string_view text) override;
  void didEndElement(MusicXmlEventParser& parser, std::string_view elementName) override;

  void encounteredNote();

  CMuxmlNote EncounteredNote;
  std::string InstrumentName;

 private:
  // The tick of a grace note that is not a chord note.
  std::int32_t GracePosition(std::int32_t base, std::int32_t graceTicks);
  void AddStatistics(const CMuxmlNote& note, std::int64_t inBarPosition);
};

// Reports the held chain of the first pending tie that `note` matches, as
// it stands, and removes it. Nothing when none matches.
void ReportHeldTieFor(XMLParserDelegate_RecursiveMuxml& sender, const CMuxmlNote& note);
// Reports every held chain of the part, in order, and removes them.
void ReportHeldTies(XMLParserDelegate_RecursiveMuxml& sender);

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_NOTE_DELEGATE_H_
