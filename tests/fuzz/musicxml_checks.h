// The checks the MusicXML fuzz targets make on every import: positions never
// below 0, lengths at least 0 or undefined, note numbers -1..127, parts
// balanced and the document end last when the import succeeds.
#ifndef TESSALOOM_TESTS_FUZZ_MUSICXML_CHECKS_H_
#define TESSALOOM_TESTS_FUZZ_MUSICXML_CHECKS_H_

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tessaloom/musicxml/musicxml_parser.h"

namespace fuzz {

using namespace tessaloom;

// Aborts on the first event that breaks a rule and logs the rest, so that two imports can be
// compared event by event. The parts count and the ended flag carry the state between events,
// which means each import needs a fresh delegate.
class CheckingDelegate : public MusicXmlParserDelegate {
 public:
  static void Position(std::int64_t tick) {
    if (tick < 0) std::abort();
  }
  void didEncounterDocumentStartWithProgressBarInfo(const TMuxmlProgressBarInfo& i) override {
    if (i.mScorePartCount < 0) std::abort();
    // The numbers 1 to 4 mark the borders of the document and its parts. Other events log their
    // own values, which may be the same numbers, so an entry has a meaning only by its place in
    // the sequence.
    log.push_back(1);
  }
  void didEncounterDocumentEnd() override {
    if (parts != 0) std::abort();
    ended = true;
    log.push_back(2);
  }
  void didEncounterPartStart(const CMuxmlPart& p) override {
    Position(p.mPositionAsMidiTicks);
    // Parts may not nest: the count must be 0 here and 1 at the part's end, so it never exceeds 1.
    if (parts != 0) std::abort();
    ++parts;
    log.push_back(3);
  }
  void didEncounterPartEnd(const CMuxmlPartGatheredInfo& g) override {
    Position(g.mPartEndPosAsMidiTicks);
    if (g.mLowestNoteNr < -1 || g.mHighestNoteNr > 127 || parts != 1) std::abort();
    --parts;
    log.push_back(4);
  }
  void didEncounterMeasureStart(std::int64_t t) override {
    Position(t);
    log.push_back(t);
  }
  void didEncounterMeasureEnd(const CMuxmlMeasure& m) override {
    Position(m.mPositionAsMidiTicks);
    // A measure may be empty, with its end equal to its start, but may not run backwards.
    if (m.mEndPositionAsMidiTicks < m.mPositionAsMidiTicks) std::abort();
    log.push_back(m.mEndPositionAsMidiTicks);
  }
  void didEncounterSignTime(const CMuxmlSignTime& t) override {
    Position(t.mPositionAsMidiTicks);
    log.push_back(t.mNomAkaBeats);
  }
  // The conversion to sounding pitch is run only to see that it copes with the key; its result is
  // dropped.
  void didEncounterSignKey(const CMuxmlSignKey& k) override {
    Position(k.mPositionAsMidiTicks);
    (void)k.ConvertToCSignKeySoundingPitch();
    log.push_back(k.mFifths);
  }
  void didEncounterClef(const CMuxmlClef& c) override {
    Position(c.mPositionAsMidiTicks);
    log.push_back(c.mSign);
  }
  void didEncounterTranspose(const CMuxmlTranspose& t) override {
    Position(t.mPositionAsMidiTicks);
    log.push_back(t.mDiatonic);
  }
  void didEncounterTempoChange(const CMuxmlTempoChange& t) override {
    Position(t.mPositionAsMidiTicks);
    log.push_back(t.mPositionAsMidiTicks);
  }
  void didEncounterDirection(const CPositionedXMLElement& d) override {
    Position(d.PositionAsMidiTicks());
    log.push_back(d.PositionAsMidiTicks());
  }
  // A note adds three entries: one at tick 480 with length 240 and number 60 logs 480, 240, 60.
  // The number -1 is accepted, and kMuxmlUndefInt is the one negative length that could pass.
  void didEncounterNote(const CMuxmlNote& n) override {
    Position(n.mPositionAsMidiTicks);
    if (n.mLengthAsMidiTicks < 0 && n.mLengthAsMidiTicks != kMuxmlUndefInt) std::abort();
    if (n.mNoteNr < -1 || n.mNoteNr > 127) std::abort();
    (void)n.mPitch.ToString(CMuxmlSignKey());
    log.push_back(n.mPositionAsMidiTicks);
    log.push_back(n.mLengthAsMidiTicks);
    log.push_back(n.mNoteNr);
  }

  int parts = 0;
  bool ended = false;
  std::vector<std::int64_t> log;
};

// Checks one finished import.
inline void CheckOutcome(bool ok, const platform::Error& error, const CheckingDelegate& d) {
  // The event checks cannot notice an end that never came, so a successful import is tested for it
  // here.
  if (ok && (!d.ended || d.parts != 0)) std::abort();
  // A failed import may stop inside a part, so the count is not tested, but it must not have
  // announced the document end and must fill in both error texts.
  if (!ok && (d.ended || error.domain.empty() || error.description.empty())) std::abort();
}

}  // namespace fuzz

#endif  // TESSALOOM_TESTS_FUZZ_MUSICXML_CHECKS_H_
