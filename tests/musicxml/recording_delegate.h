// A delegate that keeps every callback of an import, and small score builders
// for the import tests.
#ifndef TESSALOOM_TESTS_MUSICXML_RECORDING_DELEGATE_H_
#define TESSALOOM_TESTS_MUSICXML_RECORDING_DELEGATE_H_

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tessaloom/musicxml/musicxml_parser.h"
#include "tessaloom/musicxml/musicxml_parser_delegate.h"

namespace musicxml_test {

using namespace tessaloom;

// A reported note as the tables write it: tick, length, note number.
struct Placed {
  int tick;
  int length;
  long long nr;
  // Equality of the rows lets a test compare a whole list of notes in one expectation.
  friend bool operator==(const Placed&, const Placed&) = default;
  // GoogleTest uses this operator for failed comparisons, so a mismatch prints in the same form as
  // the table rows.
  friend std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "{" << p.tick << ", " << p.length << ", " << p.nr << "}";
  }
};

// Keeps what the parser reports in two ways. The log has one short line per callback in order of
// arrival, which lets a test check the sequence across kinds; the vectors hold copies of the
// records, by kind, for checks on their fields. Lines for the end of a part or measure begin with
// a slash. Nothing is cleared between imports, so each import needs a recorder of its own.
class Recorder : public MusicXmlParserDelegate {
 public:
  void didEncounterDocumentStartWithProgressBarInfo(const TMuxmlProgressBarInfo& i) override {
    log.push_back("doc " + std::to_string(i.mScorePartCount));
  }
  void didEncounterDocumentEnd() override { log.push_back("end"); }
  void didEncounterPartStart(const CMuxmlPart& p) override {
    parts.push_back(p);
    log.push_back("part " + p.mID);
  }
  void didEncounterPartEnd(const CMuxmlPartGatheredInfo& g) override {
    gathered.push_back(g);
    log.push_back("/part " + std::to_string(g.mPartEndPosAsMidiTicks));
  }
  // The start brings only a tick, so it is just logged; the measure's record comes with the end
  // callback.
  void didEncounterMeasureStart(std::int64_t t) override { log.push_back("measure " + std::to_string(t)); }
  void didEncounterMeasureEnd(const CMuxmlMeasure& m) override {
    measures.push_back(m);
    log.push_back("/measure " + std::to_string(m.mEndPositionAsMidiTicks));
  }
  void didEncounterSignTime(const CMuxmlSignTime& t) override {
    times.push_back(t);
    // A 4/4 signature at tick 0 that is to be printed reads "time 0 4/4 print 0", since 0 means
    // yes in the print field.
    log.push_back("time " + std::to_string(t.mPositionAsMidiTicks) + " " + std::to_string(t.mNomAkaBeats) + "/" +
                  std::to_string(t.mDenomAkaBeatTypeAsInt) + " print " + std::to_string(t.mPrintObject));
  }
  void didEncounterSignKey(const CMuxmlSignKey& k) override {
    keys.push_back(k);
    // Only the fifths are logged; tests of the mode or the transposition look in keys.
    log.push_back("key " + std::to_string(k.mFifths));
  }
  void didEncounterClef(const CMuxmlClef& c) override {
    clefs.push_back(c);
    // The sign appears as its enum number, so a G clef reads "clef 0".
    log.push_back("clef " + std::to_string(c.mSign));
  }
  void didEncounterTranspose(const CMuxmlTranspose& t) override {
    transposes.push_back(t);
    log.push_back("transpose");
  }
  void didEncounterTempoChange(const CMuxmlTempoChange& t) override {
    tempos.push_back(t);
    log.push_back("tempo " + std::to_string(t.mPositionAsMidiTicks));
  }
  void didEncounterNote(const CMuxmlNote& n) override {
    notes.push_back(n);
    log.push_back("note " + std::to_string(n.mPositionAsMidiTicks));
  }
  void didEncounterDirection(const CPositionedXMLElement& d) override {
    directions.push_back(d);
    log.push_back("direction " + std::to_string(d.PositionAsMidiTicks()));
  }

  // Reduces the notes to tick, length and number, in order of arrival and not sorted by tick.
  std::vector<Placed> Notes() const {
    std::vector<Placed> out;
    for (const CMuxmlNote& n : notes) out.push_back({n.mPositionAsMidiTicks, n.mLengthAsMidiTicks, n.mNoteNr});
    return out;
  }

  std::vector<std::string> log;
  std::vector<CMuxmlNote> notes;
  std::vector<CMuxmlPart> parts;
  std::vector<CMuxmlPartGatheredInfo> gathered;
  std::vector<CMuxmlMeasure> measures;
  std::vector<CMuxmlSignTime> times;
  std::vector<CMuxmlSignKey> keys;
  std::vector<CMuxmlClef> clefs;
  std::vector<CMuxmlTranspose> transposes;
  std::vector<CMuxmlTempoChange> tempos;
  std::vector<CPositionedXMLElement> directions;
};

// The outcome of one import.
struct Imported {
  bool ok = false;
  platform::Error error;
  // Shared because the parser receives the same pointer as its delegate; the records stay
  // available here after the parser is gone. Copies of an outcome refer to one recorder.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::vector<MusicXmlAlert> alerts;
  const Recorder& r() const { return *recorder; }
};

// Imports the document `xml` with a parser set up by `setup`.
template <class Setup>
Imported ImportXml(const std::string& xml, Setup setup) {
  Imported out;
  MusicXmlParser parser;
  // The presenter refers to the local result. That holds because the parser is declared after it
  // and so is destroyed first.
  parser.SetAlertPresenter([&out](const MusicXmlAlert& a) { out.alerts.push_back(a); });
  // Runs after the presenter is installed and before parsing, so the setup can change options and
  // even replace the presenter.
  setup(parser);
  out.ok = parser.parseData(xml, out.recorder, &out.error);
  return out;
}
inline Imported ImportXml(const std::string& xml) {
  return ImportXml(xml, [](MusicXmlParser&) {});
}

// A partwise score of one part P1 with the given measures.
inline std::string Partwise(const std::string& measures, const std::string& partList =
                                "<part-list><score-part id=\"P1\"><part-name>Music</part-name></score-part></part-list>") {
  // The part's ID is fixed, so a part list passed in must still declare P1. The XML declaration
  // has to stand at the very start of the text.
  return "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\">" + partList + "<part id=\"P1\">" + measures +
         "</part></score-partwise>";
}

// A first measure with divisions, 4/4 and the given notes.
inline std::string FirstMeasure(const std::string& notes, int divisions = 1, const std::string& extra = "") {
  // The extra text goes inside the attributes element, behind the time signature; use it for
  // staves, clefs and the like.
  return "<measure number=\"1\"><attributes><divisions>" + std::to_string(divisions) +
         "</divisions><time><beats>4</beats><beat-type>4</beat-type></time>" + extra + "</attributes>" + notes +
         "</measure>";
}

// The number defaults to 2 so that the measure can follow the one from FirstMeasure.
inline std::string Measure(const std::string& notes, int number = 2) {
  return "<measure number=\"" + std::to_string(number) + "\">" + notes + "</measure>";
}

// A note: pitch "C4", "F#5", "Bb3"... or "rest"; then any further elements.
inline std::string Note(const std::string& pitch, int duration, const std::string& more = "") {
  std::string body;
  if (pitch == "rest") {
    body = "<rest/>";
  } else {
    // The pitch must begin with its step letter in upper case, as it is copied unchanged.
    const char step = pitch[0];
    // Accidentals are counted from the second character, so the step B is not taken for a flat:
    // "Bb3" gives step B, alter -1 and octave 3, and "F##4" gives alter 2. All that follows them
    // is taken as the octave.
    std::size_t i = 1;
    int alter = 0;
    while (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) alter += pitch[i++] == '#' ? 1 : -1;
    body = std::string("<pitch><step>") + step + "</step>" +
           (alter != 0 ? "<alter>" + std::to_string(alter) + "</alter>" : "") + "<octave>" + pitch.substr(i) +
           "</octave></pitch>";
  }
  // A negative duration leaves the element out, as a grace note needs; 0 is still written.
  const std::string duration_text = duration >= 0 ? "<duration>" + std::to_string(duration) + "</duration>" : "";
  return "<note>" + body + duration_text + more + "</note>";
}

}  // namespace musicxml_test

#endif  // TESSALOOM_TESTS_MUSICXML_RECORDING_DELEGATE_H_
