// MusicXmlParserDelegate: what a score import reports, one callback per
// thing read, in document order. Every callback is optional: the default
// does nothing, so a receiver overrides only those it wants.
//
//   class Notes : public MusicXmlParserDelegate {
//     void didEncounterNote(const CMuxmlNote& note) override { notes.push_back(note); }
//     std::vector<CMuxmlNote> notes;
//   };
//
// A record is the sender's and valid only during the call; copy what you
// keep. Order of one import: the document start; per `part` its default
// time signature (when its first measure has none), the part start, per
// measure the measure start, then in document order key, time, clef and
// transposition reports (at their end tags), directions (at their start
// tags), notes and tempo changes, the measure end; the part end; last the
// document end (not sent after a fatal error).
//
// An exception thrown by a callback stops the import, which then fails.
#ifndef TESSALOOM_MUSICXML_MUSICXML_PARSER_DELEGATE_H_
#define TESSALOOM_MUSICXML_MUSICXML_PARSER_DELEGATE_H_

#include <cstdint>
#include <functional>
#include <string>

#include "tessaloom/musicxml/muxml_attribute_records.h"
#include "tessaloom/musicxml/muxml_note.h"
#include "tessaloom/musicxml/muxml_part.h"
#include "tessaloom/musicxml/positioned_xml_element.h"

namespace tessaloom {

class MusicXmlParserDelegate {
 public:
  virtual ~MusicXmlParserDelegate() = default;

  virtual void didEncounterDocumentStartWithProgressBarInfo(const TMuxmlProgressBarInfo&) {}
  virtual void didEncounterDocumentEnd() {}
  virtual void didEncounterPartStart(const CMuxmlPart&) {}
  virtual void didEncounterPartEnd(const CMuxmlPartGatheredInfo&) {}
  // The measure's start in ticks.
  virtual void didEncounterMeasureStart(std::int64_t) {}
  virtual void didEncounterMeasureEnd(const CMuxmlMeasure&) {}
  virtual void didEncounterSignTime(const CMuxmlSignTime&) {}
  virtual void didEncounterSignKey(const CMuxmlSignKey&) {}
  virtual void didEncounterClef(const CMuxmlClef&) {}
  virtual void didEncounterTranspose(const CMuxmlTranspose&) {}
  virtual void didEncounterTempoChange(const CMuxmlTempoChange&) {}
  virtual void didEncounterNote(const CMuxmlNote&) {}
  virtual void didEncounterDirection(const CPositionedXMLElement&) {}
  // Declared for receivers; the import sends none of these.
  virtual void didEncounterInstrumentWithName(const std::string&, std::uint8_t) {}
  virtual void didEncounterCtrChangePedal(std::int64_t, std::int32_t, std::uint8_t) {}
  virtual void didEncounterCtrChangeVol(std::int64_t, std::uint8_t, std::uint8_t) {}
  virtual void didEncounterCtrChangeBank(std::int64_t, std::uint8_t, std::uint8_t) {}
  virtual void didEncounterCtrChangePrg(std::int64_t, std::uint8_t, std::uint8_t) {}
};

// A message for the user about a parse or validation error (or a skipped
// validation): a short message and an informative text, both localized.
struct MusicXmlAlert {
  std::string message;
  std::string informative;
};

// Shows an alert to the user; the import goes on when it returns.
using MusicXmlAlertPresenter = std::function<void(const MusicXmlAlert&)>;

// The default presenter: one line "message: informative" on standard error.
void PresentMusicXmlAlertOnStderr(const MusicXmlAlert& alert);

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUSICXML_PARSER_DELEGATE_H_
